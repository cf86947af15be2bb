#!/usr/bin/env bash
# The installed AppStream metainfo validates cleanly and points at what is installed.
# Usage: metainfo.sh STAGE_DIR VERSION
source "$(dirname "$0")/lib.sh"
need_tools appstreamcli
stage=$1 version=$2
metainfo=$stage/usr/share/metainfo/apology-generator.metainfo.xml

# Fails on errors and on warnings; notes and pedantic hints pass.
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[[ -f $stage/usr/share/applications/$launchable ]] ||
  fail "launchable $launchable is not an installed desktop entry"
while read -r binary; do
  [[ -x $stage/usr/games/$binary ]] || fail "provides binary $binary, which is not installed"
done < <(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")
grep -q "<release version=\"$version\"" "$metainfo" || fail "no release entry for $version"
