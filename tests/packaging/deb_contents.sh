#!/usr/bin/env bash
# The .deb says who it is, what it needs and what it was built with, and carries the staged
# install, stripped.
# Usage: deb_contents.sh DEB_DIR STAGE_DIR VERSION MAINTAINER CXX [QT_VERSION]
# CXX is the build's C++ compiler; QT_VERSION, the Qt the window was built with, is given where
# the window is built.
source "$(dirname "$0")/lib.sh"
need_tools dpkg-deb dpkg-query file
deb=$(echo "$1"/*.deb) stage=$2 version=$3 maintainer=$4 cxx=$5 qt_version=${6:-}

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == apology-generator ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), not $version"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
[[ $(field Maintainer) == "$maintainer" ]] || fail "Maintainer: $(field Maintainer)"
[[ $(basename "$deb") == "apology-generator_${version}_$(field Architecture).deb" ]] ||
  fail "unexpected file name $(basename "$deb")"

# The runtime's own needs, and the libraries dpkg-shlibdeps found in the binaries.
depends=$(field Depends)
for needed in fonts-comic-neue qt6-qpa-plugins qt6-wayland libc6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
if [[ -e $stage/usr/games/apology-generator ]]; then
  [[ $depends == *libqt6widgets6* ]] || fail "Depends lacks Qt Widgets: $depends"
  # Its private symbols hold only with the Qt release it was built against.
  [[ -n $qt_version ]] || fail "the window is packaged, but no Qt version was given to check"
  [[ ", $depends," == *", qt6-base-abi (= $qt_version),"* ]] ||
    fail "Depends lacks qt6-base-abi (= $qt_version), the Qt the window was built with: $depends"
fi

# The command carries the compiler's libstdc++ (-static-libstdc++): the field names its source
# package at its version, as Debian's tools write it; every entry is one source at one version.
static_built_using=$(field Static-Built-Using)
if [[ -e $stage/usr/games/apology ]]; then
  libstdcxx=$(realpath "$("$cxx" -print-file-name=libstdc++.a)")
  holder=$(dpkg-query --search "$libstdcxx" | cut -d: -f1)
  source=$(dpkg-query --show --showformat='${source:Package} (= ${source:Version})' "$holder")
  [[ ", $static_built_using," == *", $source,"* ]] ||
    fail "Static-Built-Using lacks $source, whose $libstdcxx apology links: '$static_built_using'"
fi
while read -r -d, entry; do
  [[ $entry =~ ^[a-z0-9][a-z0-9.+-]+\ \(=\ [0-9A-Za-z.+:~-]+\)$ ]] ||
    fail "Static-Built-Using has '$entry', not a source package at one version"
done <<<"${static_built_using:+$static_built_using,}"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
# Everything the install rules give, and nothing else.
diff -u --label staged <(cd "$stage" && find . -type f -printf '%P\n' | sort) \
  --label packaged <(cd "$unpacked" && find . -type f -printf '%P\n' | sort) ||
  fail "the package's files differ from the staged install's"
for program in "$unpacked"/usr/games/*; do
  info=$(file -b "$program")
  [[ $info == *", stripped"* ]] || fail "${program#"$unpacked"/} is not stripped: $info"
done
