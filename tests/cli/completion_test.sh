#!/usr/bin/env bash
# The bash completion of `apology`, sourced into bash with bash-completion as a user's shell has
# it: what each line offers at the cursor, and that every value offered is one the real command
# takes.
# Usage: completion_test.sh path/to/completions/apology path/to/apology
set -uo pipefail
completion=$1 apology=$2
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

framework=/usr/share/bash-completion/bash_completion
[[ -r $framework ]] || { echo "SKIP: bash-completion is not installed (scripts/install-deps test)"; exit 77; }
# shellcheck source=/dev/null
source "$framework"
# shellcheck source=/dev/null
source "$completion"
[[ $(complete -p apology 2>/dev/null) == "complete -F _apology apology" ]] ||
  { echo "FAIL: $completion does not register a completion for apology" >&2; exit 1; }

# offers LINE: what completing LINE, with the cursor at its end, offers, one a line, sorted.
offers() {
  local COMP_LINE=$1 COMP_POINT=${#1} COMP_WORDS COMP_CWORD COMPREPLY=()
  read -ra COMP_WORDS <<<"$COMP_LINE"
  [[ $COMP_LINE != *' ' ]] || COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _apology apology "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort
}

# expect_offers LINE EXPECTED...: exactly these, in any order.
expect_offers() {
  local line=$1 got
  shift
  got=$(offers "$line")
  [[ $got == "$(printf '%s\n' "$@" | sed '/^$/d' | sort)" ]] ||
    fail "'$line<TAB>' offers '${got//$'\n'/ }', not '$*'"
}

expect_offers "apology --s" --screen
expect_offers "apology --j" --json
expect_offers "apology --json --at 12:00:00.00 --" --at --help --json --screen --version
expect_offers "apology --screen 1024x768 " ""
expect_offers "apology -- -" ""
expect_offers "apology -n " ""
expect_offers "apology --screen=1920" 1920x1080 1920x1200

# Every option --help lists, and only those.
read -ra listed < <("$apology" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u |
  tr '\n' ' ')
expect_offers "apology -" "${listed[@]}"

# The usual sizes for --screen, every one of which the command takes.
mapfile -t sizes < <(offers "apology --screen ")
((${#sizes[@]} >= 3)) || fail "'apology --screen <TAB>' offers only '${sizes[*]}'"
[[ " ${sizes[*]} " == *" 1024x768 "* ]] || fail "'apology --screen <TAB>' lacks the default 1024x768"
for size in "${sizes[@]}"; do
  "$apology" --screen "$size" >/dev/null 2>&1 || fail "apology refuses --screen $size, which completion offers"
done

# The reading of now for --at, which the command takes.
mapfile -t readings < <(offers "apology --at ")
if [[ ${#readings[@]} -ne 1 || ! ${readings[0]} =~ ^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]\.[0-9]{2}$ ]]; then
  fail "'apology --at <TAB>' offers '${readings[*]}', not the time now as HH:MM:SS.cc"
elif ! "$apology" --at "${readings[0]}" >/dev/null 2>&1; then
  fail "apology refuses --at ${readings[0]}, which completion offers"
fi

((failures == 0)) || exit 1
echo "PASS: the completion of apology"
