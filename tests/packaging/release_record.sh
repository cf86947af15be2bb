#!/usr/bin/env bash
# Everything that states the release, in the staged install and the .deb, states the one release
# record: both programs' --version, the man pages' footers, the metainfo's latest release, the
# Debian changelog's latest entry and the package's version.
# Usage: release_record.sh STAGE_DIR DEB_DIR VERSION DATE
source "$(dirname "$0")/lib.sh"
need_tools dpkg-deb dpkg-parsechangelog man
stage=$1 deb=$(echo "$2"/*.deb) version=$3 date=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# expect WHAT ACTUAL WANTED
expect() { [[ $2 == "$3" ]] || fail "$1 says '$2', not '$3'"; }

for program in apology apology-generator; do
  command=$stage/usr/bin/$program
  [[ -x $command ]] || continue
  # The window answers without a display.
  expect "$program --version" "$(env -u DISPLAY -u WAYLAND_DISPLAY "$command" --version)" \
    "$program $version"
done

for page in "$stage"/usr/share/man/man6/*.6.gz; do
  # The footer: the source (the release), the date and the page's name.
  read -r source source_version footer_date _ < <(LC_ALL=C MANWIDTH=80 man -l "$page" | tail -1)
  expect "$(basename "$page")'s footer" "$source $source_version $footer_date" \
    "apology-generator $version $date"
done

metainfo=$stage/usr/share/metainfo/apology-generator.metainfo.xml
if [[ -f $metainfo ]]; then
  expect "the metainfo's latest release" "$(grep -m1 -o '<release [^>]*>' "$metainfo")" \
    "<release version=\"$version\" date=\"$date\"/>"
fi

zcat "$stage/usr/share/doc/apology-generator/changelog.gz" >"$scratch/changelog"
expect "the changelog's latest version" "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" \
  "$version"
expect "the changelog's latest date" \
  "$(date -u -d "$(dpkg-parsechangelog -l "$scratch/changelog" -S Date)" +%F)" "$date"

expect "the package's Version" "$(dpkg-deb --field "$deb" Version)" "$version"
