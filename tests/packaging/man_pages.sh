#!/usr/bin/env bash
# The installed man pages render without a warning, give whatis a NAME line, and each
# program's page covers every option its --help lists.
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

# Every option of each program's --help has its own entry in its page's OPTIONS, not just a
# mention somewhere. In the C locale a page renders in ASCII, so the options read as --help
# writes them.
for page in "${pages[@]}"; do
  program=$(basename "$page" .6.gz)
  command=$stage/usr/games/$program
  [[ -x $command ]] || continue
  entries=$(LC_ALL=C MANWIDTH=80 man -l "$page" |
    awk '/^[A-Z]/ { in_options = ($0 == "OPTIONS") } in_options && /^       -/')
  options=$("$command" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
  [[ -n $options ]] || fail "$program --help lists no options"
  for option in $options; do
    grep -qE -- "^ +(-[a-z], )*$option( |,|$)" <<<"$entries" ||
      fail "$program(6) has no OPTIONS entry for $option, which $program --help lists"
  done
done
