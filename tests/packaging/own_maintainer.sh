#!/usr/bin/env bash
# The release of a builder who configured a maintainer of their own, whose name each file must
# write in its own way (a quote, a backslash, a dollar, an apostrophe YAML quotes): the source
# configured in a scratch tree with "NAME <ann@example.org>" and released there, and the name
# read back as each file's reader reads it. On Linux: the .deb's Maintainer, its changelog's
# and its copyright's contact. On Windows: the version resources of the installer and of
# apology.exe and the publisher the installer writes into "Installed apps", as Windows reads them
# (under Wine), and winget's, with the manifests checked as the release's are. A name that breaks
# the line stops the configure step with one line naming the setting.
# Usage: own_maintainer.sh CASE SOURCE_DIR VERSION
#        own_maintainer.sh CASE SOURCE_DIR VERSION --windows TOOLCHAIN_FILE FILE_VERSION_EXE
#                          REGISTRY_VALUE_EXE
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
case=$1 source_dir=$2 version=$3
shift 3

# shellcheck disable=SC2016 # the dollars are the names' own
declare -A names=(
  [quote]='Ann "Nan" Lee'
  [backslash]='back\slash \n'
  [apostrophe]="Seán O'Neill"
  [accents]='Seán Ó'
  [dollar]='a$b ${x} $\n'
  [symbols]='50% & <x>'
  [line-break]=$'Ann\nLee'
)
[[ -n "${names[$case]+set}" ]] || fail "no maintainer case $case"
readonly name=${names[$case]} maintainer="${names[$case]} <ann@example.org>"
readonly url=https://downloads.example/apology
scratch=$(mktemp -d "${TMPDIR:-/tmp}/apology-maintainer.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
build=$scratch/build

# configure [CMAKE_ARG...]: the scratch tree, with only the command; true where it configured.
configure() {
  local status=0
  cmake -S "$source_dir" -B "$build" "$@" -DAPOLOGY_BUILD_TESTS=OFF -DAPOLOGY_BUILD_WINDOW=OFF \
    "-DAPOLOGY_MAINTAINER=$maintainer" "-DAPOLOGY_DOWNLOAD_URL=$url" >"$scratch/configure.log" 2>&1 ||
    status=$?
  if [[ $name == *$'\n'* ]]; then
    ((status != 0)) || fail "a maintainer with a line break configured"
    grep -qx "  APOLOGY_MAINTAINER: a line break has no place in a one-line field" \
      "$scratch/configure.log" || fail "configure failed otherwise: $(cat "$scratch/configure.log")"
    echo "refused: $(grep APOLOGY_MAINTAINER "$scratch/configure.log")"
    exit 0
  fi
  ((status == 0)) || fail "the scratch tree did not configure: $(tail -5 "$scratch/configure.log")"
  cmake --build "$build" -j2 --target apology >"$scratch/build.log" 2>&1 ||
    fail "the scratch tree did not build: $(grep -m3 -i error "$scratch/build.log")"
}

# expect WHAT ACTUAL WANTED
expect() { [[ $2 == "$3" ]] || fail "$1 says '$2', not '$3'"; }

deb_maintainer() {
  need_tools dpkg-deb dpkg-parsechangelog dpkg-shlibdeps
  configure
  cpack --config "$build/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack could not build the package: $(tail -5 "$scratch/cpack.log")"
  local deb docs=$scratch/unpacked/usr/share/doc/apology-generator
  deb=$(echo "$scratch"/deb/*.deb)
  expect "the package's Maintainer" "$(dpkg-deb --field "$deb" Maintainer)" "$maintainer"
  dpkg-deb -x "$deb" "$scratch/unpacked"
  zcat "$docs/changelog.gz" >"$scratch/changelog"
  expect "the changelog's latest entry" \
    "$(dpkg-parsechangelog -l "$scratch/changelog" -S Maintainer)" "$maintainer"
  expect "the copyright's contact" "$(sed -n 's/^Upstream-Contact: //p' "$docs/copyright")" \
    "$maintainer"
  echo "$maintainer: in the package's control, changelog and copyright"
}

windows_publisher() {
  local toolchain=$1 file_version=$2 registry_value=$3 tests
  tests=$(dirname "$0")/../windows
  # shellcheck source-path=SCRIPTDIR source=../windows/wine.sh
  source "$tests/wine.sh"
  # shellcheck source-path=SCRIPTDIR source=../windows/release.sh
  source "$tests/release.sh"
  configure -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  local release=$scratch/release
  bash "$build/packaging/windows/make-release" "$release"
  /usr/bin/python3 "$tests/manifests.py" "$release" "$version" "$url" "$name"

  wine_prefix "$APOLOGY_WINE_DIR/own_maintainer.$case"
  wine_start
  local setup=$release/apology-generator-$version-win64-setup.exe program
  for program in "$setup" "$release/apology-$version-win64.exe"; do
    expect "$(basename "$program")'s version resource" \
      "$(wine_ask "$file_version" "$(in_windows "$program")" CompanyName | tr -d '\r' |
        sed -n 's/^CompanyName=//p')" "$name"
  done
  install_release "$setup"
  expect "the uninstall entry's Publisher" \
    "$(wine_ask "$registry_value" "${uninstall_key#HKCU\\}" Publisher | tr -d '\r')" "$name"
  echo "$name: in the version resources, the uninstall entry and the manifests"
}

if [[ ${1:-} == --windows ]]; then
  windows_publisher "${@:2}"
else
  deb_maintainer
fi
