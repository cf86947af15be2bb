#!/usr/bin/env bash
# The notices the Windows programs owe lie beside apology.exe alone in the release, listed in
# its SHA256SUMS, and name every file of the system the programs were linked from, as their link
# maps show (the zip and the installer carry them too: portable_zip.sh, installer.sh).
# Usage: notices.sh RELEASE_DIR VERSION MAP...
# shellcheck source-path=SCRIPTDIR source=../packaging/lib.sh
source "$(dirname "$0")/../packaging/lib.sh"
release=$1 version=$2
shift 2
notices=$release/THIRD-PARTY-NOTICES.txt
static_parts=$(dirname "$0")/../../packaging/static_parts

[[ -f $release/apology-$version-win64.exe ]] || fail "no apology-$version-win64.exe in $release"
[[ -f $notices ]] || fail "no THIRD-PARTY-NOTICES.txt beside apology-$version-win64.exe in $release"
(cd "$release" && grep -x '[0-9a-f]\{64\}  THIRD-PARTY-NOTICES.txt' SHA256SUMS | sha256sum --quiet -c) ||
  fail "SHA256SUMS does not list THIRD-PARTY-NOTICES.txt as it is"

# The "Linked from:" lists of its sections, one file a word.
named=$(tr -d '\r' <"$notices" | awk '
  /^Linked from:/ { sub(/^Linked from: */, ""); listing = 1 }
  listing && /^\(/ { listing = 0 }
  listing' | tr -s ', ' '\n' | grep -v '^$' || true)
parts=$("$static_parts" --objects "$@")
[[ -n $parts ]] || fail "the link maps name no file of the system: $*"
missing=()
for part in $parts; do
  grep -qxF "$(basename "$part")" <<<"$named" || missing+=("$part")
done
((${#missing[@]} == 0)) ||
  fail "THIRD-PARTY-NOTICES.txt names no section for ${missing[*]}, which the programs link"
echo "PASS: the notices beside apology.exe name all $(wc -w <<<"$parts") files the programs are linked from"
