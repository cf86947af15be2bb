#!/usr/bin/env bash
# make web's release, made in DIST: web/ holds the page's files as built, the zip the very same
# under one folder named with the version, SHA256SUMS checks every file beside them. Made again
# over another release's files (the Windows release's) and an older web edition's, it replaces
# only its own and sums them all.
# Usage: release.sh MAKE_RELEASE SITE DIST VERSION
source "$(dirname "$0")/../packaging/lib.sh"
make_release=$1 site=$2 dist=$3 version=$4
need_tools zip unzip
name=apology-generator-$version-web

rm -rf "$dist"
bash "$make_release" "$dist" || fail "make-release failed"
diff -r "$site" "$dist/web" >&2 || fail "web/ is not the page's files as built"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unzip -q "$dist/$name.zip" -d "$scratch/unzipped"
[[ $(ls "$scratch/unzipped") == "$name" ]] || fail "the zip's files are not all in one folder $name/"
diff -r "$dist/web" "$scratch/unzipped/$name" >&2 || fail "the zip does not hold web/'s files"
(cd "$dist" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not check"
# The names SHA256SUMS lists, and every file in folder $1 but the sums.
listed() { cut -d' ' -f3- "$1/SHA256SUMS" | paste -sd' '; }
present() { (cd "$1" && find . -type f ! -path ./SHA256SUMS -printf '%P\n' | LC_ALL=C sort | paste -sd' '); }
[[ $(listed "$dist") == "$(present "$dist")" && $(listed "$dist") == "$name.zip web/"* ]] ||
  fail "SHA256SUMS lists $(listed "$dist")"

# Beside the Windows release's files, over an older web edition.
again=$scratch/again
cp -r "$dist" "$again"
echo windows >"$again/apology-generator-$version-win64.zip"
echo older >"$again/apology-generator-0.0.1-web.zip"
echo stale >"$again/web/stale.txt"
"$(dirname "$0")/../../packaging/sha256sums" "$again" # as the releases that wrote them left them
bash "$make_release" "$again" >/dev/null || fail "make-release failed over another release"
[[ -f $again/apology-generator-$version-win64.zip ]] || fail "the Windows release's zip was removed"
[[ ! -e $again/apology-generator-0.0.1-web.zip && ! -e $again/web/stale.txt ]] ||
  fail "the older web edition's files are still there"
(cd "$again" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not check beside the Windows release"
[[ $(listed "$again") == "$(present "$again")" && $(listed "$again") == *" apology-generator-$version-win64.zip "* ]] ||
  fail "beside the Windows release SHA256SUMS lists $(listed "$again")"
cmp -s "$dist/$name.zip" "$again/$name.zip" || fail "the zip made again differs"
echo "PASS: $name.zip and web/ hold the page's $(ls "$dist/web" | wc -l) files; made again beside the Windows release, only its own are replaced"
