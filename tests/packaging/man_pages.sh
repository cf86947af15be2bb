#!/usr/bin/env bash
# The installed man pages render without a warning, give whatis a NAME line, and the
# command's page covers every option its --help lists.
# Usage: man_pages.sh STAGE_DIR
source "$(dirname "$0")/lib.sh"
need_tools man lexgrog
stage=$1
man6=$stage/usr/share/man/man6

pages=("$man6"/*.6.gz)
[[ -e ${pages[0]} ]] || fail "no man pages installed in $man6"
for page in "${pages[@]}"; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$(basename "$page") renders with warnings:"$'\n'"$warnings"
  lexgrog "$page" >/dev/null || fail "$(basename "$page") has no NAME line that whatis can read"
done

# Every option of --help has its own entry in OPTIONS, not just a mention somewhere.
# In the C locale the page renders in ASCII, so the options read as --help writes them.
command=$stage/usr/bin/apology
[[ -x $command ]] || exit 0
entries=$(LC_ALL=C MANWIDTH=80 man -l "$man6/apology.6.gz" |
  awk '/^[A-Z]/ { in_options = ($0 == "OPTIONS") } in_options && /^       -/')
options=$("$command" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
[[ -n $options ]] || fail "apology --help lists no options"
for option in $options; do
  grep -qE -- "^ +(-[a-z], )*$option( |,|$)" <<<"$entries" ||
    fail "apology(6) has no OPTIONS entry for $option, which apology --help lists"
done
