#!/usr/bin/env bash
# The release notes as each file's reader reads them, whatever NEWS holds: the source configured
# in a scratch copy with a NEWS of its own, full of what XML, the Debian changelog and CMake give
# a meaning to, and read back by appstreamcli and dpkg-parsechangelog, word for word; a NEWS
# that is not this release's, or breaks its format, stops the configure step with one line.
# Usage: release_notes.sh SOURCE_DIR VERSION DATE
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
source_dir=$1 version=$2 date=$3
need_tools appstreamcli dpkg-parsechangelog
scratch=$(mktemp -d "${TMPDIR:-/tmp}/apology-notes.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
copy=$scratch/source
mkdir "$copy"
copy_source "$source_dir" "$copy"

# shellcheck disable=SC2016 # the dollars and the at signs are the text's own
hostile='Fish & chips, <b>bold</b>, &amp; "quoted" '\''single'\'' back\slash
${x} @PROJECT_NAME@ [a;b]; $ENV{HOME} #hash: colon
apology-generator (9.9.9) unstable; urgency=high
-- Someone <someone@example.org>  Mon, 04 Jan 2027 12:00:00 +0000

- An item with & and <li> and \n and ${PROJECT_VERSION}
  and a line of its own: -- dashes'
# CASE|NEWS's text after its heading|what configure says, empty where it configures
cases=(
  "hostile|$hostile|"
  "another version|0.0.9 (2020-01-01)"$'\n\n'"Old notes.|NEWS: the latest entry is '0.0.9 (2020-01-01)'"
  "a tab|A"$'\t'"tab.|NEWS: a control character"
  "a long line|$(printf 'x%.0s' {1..77})|NEWS: line 5 is longer than 76 characters"
  "three spaces|- An item."$'\n'"   three spaces.|NEWS: line 6 is neither"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name _ <<<"$row"
  said=${row##*|}
  text=${row#*|}
  text=${text%|*}
  case $name in
    "another version") printf 'NEWS.\n\n%s\n' "$text" >"$copy/NEWS" ;;
    *) printf 'NEWS.\n\n%s (%s)\n\n%s\n' "$version" "$date" "$text" >"$copy/NEWS" ;;
  esac
  build=$scratch/build-${name// /-}
  status=0
  cmake -S "$copy" -B "$build" -DAPOLOGY_BUILD_TESTS=OFF >"$scratch/log" 2>&1 || status=$?
  if [[ -n $said ]]; then
    if ((status == 0)) || ! grep -qF "$said" "$scratch/log"; then
      fail "$name: configure ended with $status, not saying '$said': $(grep -A3 Error "$scratch/log")"
    fi
    continue
  fi
  ((status == 0)) || fail "$name: configure failed: $(grep -A3 Error "$scratch/log")"
  wanted=$(words <<<"$text")
  metainfo=$build/packaging/apology-generator.metainfo.xml
  appstreamcli validate --no-net "$metainfo" >"$scratch/log" 2>&1 ||
    fail "$name: appstreamcli rejects the metainfo: $(cat "$scratch/log")"
  read_notes=$(metainfo_notes "$metainfo" | words)
  [[ $read_notes == "$wanted" ]] || fail "$name: the metainfo's notes read '$read_notes'"
  changelog=$build/packaging/changelog
  [[ $(dpkg-parsechangelog -l "$changelog" -S Version) == "$version" &&
     $(dpkg-parsechangelog -l "$changelog" --all -S Version | wc -l) == 1 ]] ||
    fail "$name: the changelog holds other entries: $(dpkg-parsechangelog -l "$changelog" --all -S Version)"
  read_notes=$(dpkg-parsechangelog -l "$changelog" -S Changes | sed -n 's/^  //p' | words)
  [[ $read_notes == "$wanted" ]] || fail "$name: the changelog's notes read '$read_notes'"
done
echo "PASS: ${#cases[@]} NEWS files, read back or refused"
