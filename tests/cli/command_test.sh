#!/usr/bin/env bash
# Runs the real `apology` binary from a shell, as its users do: output, exit status, stderr.
# Usage: command_test.sh path/to/apology VERSION   (VERSION as --version states it)
set -uo pipefail
apology=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs apology with the given arguments; sets status, out and err (trailing newlines kept).
run() {
  "$apology" "$@" >"$scratch/out" 2>"$scratch/err"
  status=$?
  out=$(cat "$scratch/out"; echo .) && out=${out%.}
  err=$(cat "$scratch/err"; echo .) && err=${err%.}
}

# expect_output EXPECTED ARGS...: exit 0, exactly EXPECTED on stdout, nothing on stderr.
expect_output() {
  local expected=$1
  shift
  run "$@"
  [[ $status == 0 && $out == "$expected" && -z $err ]] ||
    fail "apology $*: status $status, stdout '$out', stderr '$err'"
}

# True when $err is exactly one line.
one_error_line() { [[ $err == *$'\n' && $(wc -l <"$scratch/err") == 1 ]]; }

expect_output $'I`m earnestly passionately aggrieved about my adulterous deceptions\n' \
  --at 12:34:56.78
expect_output '{"clock":"10:00:00.02","screen":"1024x768","draws":[9,7,5,19,3,1,0,32,38,34],"top":32,"left":38,"sentence":"would you like me to say sorry again?"}'$'\n' \
  --at 10:00:00.02 --json

run -n 3 --at 23:59:59.00 --json
clocks=$(sed -n 's/^{"clock":"\([^"]*\)".*/\1/p' "$scratch/out")
[[ $status == 0 && $clocks == $'23:59:59.00\n00:00:01.50\n00:00:04.00' ]] ||
  fail "-n 3 --at 23:59:59.00: status $status, clocks '$clocks'"

# Without --at the clock decides; the line is still one whole tick.
run --json
[[ $status == 0 && $out =~ ^\{\"clock\":\"[0-2][0-9]:[0-5][0-9]:[0-5][0-9]\.[0-9]{2}\".*\}$'\n'$ ]] ||
  fail "--json without --at: status $status, stdout '$out'"

# Each bad usage names its last argument, the bad value (or the option that lacks one).
bad_usages=(
  "--bogus" "--at" "--at 24:00:00.00" "--at 1:2:3" "--screen 0x10" "--screen 10"
  "--screen 70000x10" "-n 0" "-n abc" "-n 1000001" "-n 5x" "--json extra"
)
for usage in "${bad_usages[@]}"; do
  read -ra args <<<"$usage"
  run "${args[@]}"
  if [[ $status != 2 || -n $out ]] || ! one_error_line ||
    [[ $err != *"'${args[-1]}'"* && $err != *" ${args[-1]} "* ]] || [[ $err != *--help* ]]; then
    fail "apology $usage: status $status, stdout '$out', stderr '$err'"
  fi
done

# A value from outside is shown readable: a byte that is not UTF-8 or a character that would hide
# or turn the line around escaped, 130 KB cut short.
run --at $'12\xe9'
[[ $status == 2 && $err == "apology: invalid value '12\xe9' for --at "* ]] || fail "--at \$'12\\xe9': stderr '$err'"
run $'a\xe2\x80\xaeb'  # U+202E, which would turn the rest of the line around
[[ $status == 2 && $err == "apology: unexpected argument 'a\\u202eb'; "* ]] || fail "a U+202E b: stderr '$err'"
run -n "$(printf 'x%.0s' {1..130000})"
[[ $status == 2 && $err == "apology: invalid value 'xxxx"*$'\xe2\x80\xa6'"' for -n "* && ${#err} -lt 300 ]] ||
  fail "-n with a 130 KB value: status $status, ${#err} characters on stderr"

run --help
[[ $status == 0 && -z $err ]] || fail "--help: status $status, stderr '$err'"
for option in --at --screen -n --json --help --version; do
  [[ $out == *" $option"* ]] || fail "--help does not mention $option"
done
run --version
[[ $status == 0 && $out == "apology $version"$'\n' && -z $err ]] ||
  fail "--version: status $status, stdout '$out'"

# A reader that stops early: SIGPIPE ends the command, or, where it is ignored, the write
# error does; either way quietly.
for signal in --default-signal=PIPE --ignore-signal=PIPE; do
  env "$signal" "$apology" -n 1000000 2>"$scratch/err" | head -1 >"$scratch/out"
  status=${PIPESTATUS[0]}
  [[ ($status == 0 || $status == 1 || $status == 141) && -s $scratch/out && ! -s $scratch/err ]] ||
    fail "env $signal apology -n 1000000 | head -1: status $status, stderr '$(cat "$scratch/err")'"
done

# A full device is a failure, reported in one line.
for usage in "" "--help" "-n 1000 --json"; do
  read -ra args <<<"$usage"
  "$apology" "${args[@]}" >/dev/full 2>"$scratch/err"
  status=$?
  err=$(cat "$scratch/err"; echo .) && err=${err%.}
  { [[ $status == 1 ]] && one_error_line; } || fail "apology $usage >/dev/full: status $status, stderr '$err'"
done

((failures == 0)) && echo "all checks passed"
exit $((failures > 0))
