#!/usr/bin/env bash
# apology.exe under Wine against the Linux apology: for each argument list in the table the same
# standard output, byte for byte once each line ends with CR LF as Windows' lines do, the same
# line on stderr and the same exit status. Output that cannot be written ends with 1 and the same
# one line; a reader that leaves early gets no complaint; without --at the reading is Windows'
# local time. Arguments beyond ASCII reach both alike, and a console shows the line as Linux
# writes it whatever the console's code page.
# Usage: command_matches_linux.sh APOLOGY_EXE LINUX_APOLOGY
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$(dirname "$0")/wine.sh"
exe=$1 linux=$2
[[ -x $linux ]] || wine_fail "the Linux apology is not built: $linux"
wine_prefix "$APOLOGY_WINE_DIR/command_matches_linux"
# Wine hands a Unix program's arguments to the .exe decoded in the Unix locale's encoding.
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE
scratch=$wine_dir/scratch
mkdir -p "$scratch"
wine_start
set +e
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The argument lists, one a line: ticks, JSON, GNU forms, help, version and bad usage.
cases=(
  "--at 12:34:56.78"
  "--at 10:00:00.02 --json"
  "--at=23:59:59.00 -n 3 --json"
  "-n3 --at 00:00:00.00 --screen 1920x1080"
  "--screen=1x1 --at 05:06:07.08 --json"
  "--json -n 2 --at 17:45:00.99 --"
  "-h"
  "--help"
  "--version"
  "--bogus"
  "--at"
  "--at 24:00:00.00"
  "--at 1:2:3"
  "--screen 0x10"
  "--screen 70000x10"
  "-n 0"
  "-n abc"
  "-n 1000001"
  "--json extra"
  # Look-alikes of options and digits are refused, not read as what they resemble; any other
  # character is echoed as it is, but one that would reorder the line or show as nothing, which
  # is named by its code point; a long value is cut at a character. (A byte that is not UTF-8 has
  # no Windows form: Wine hands it over as U+FFFD.)
  "\uff0d\uff0djson"
  "\u2212n 2"
  "-n \uff11\uff12"
  "--screen 1024\u00d7768"
  "--at \u00e9"
  "--at=\u65e5\u672c"
  "--at a\u202eb"
  "--caf\u200b\u2066\U000e0041"
  "--caf\u00e9"
  "-\u00e9"
  "-n \U0001f600"
  "--at $(printf '\u65e5%.0s' {1..10000})"
)

# Each line of the Linux command's FILE, ended with CR LF instead.
with_crlf() { sed 's/$/\r/' "$1"; }

# compare WHAT: the two runs' stdout, stderr and status in $scratch agree.
compare() {
  local stream
  for stream in out err; do
    cmp -s <(with_crlf "$scratch/linux.$stream") "$scratch/windows.$stream" ||
      fail "apology.exe $1: its std$stream differs from the Linux command's:
$(diff <(with_crlf "$scratch/linux.$stream" | cat -A) <(cat -A "$scratch/windows.$stream") | head -6)"
  done
  [[ $(<"$scratch/windows.status") == $(<"$scratch/linux.status") ]] ||
    fail "apology.exe $1: exit status $(<"$scratch/windows.status"), the Linux command's $(<"$scratch/linux.status")"
}

for usage in "${cases[@]}"; do
  printf -v usage '%b' "$usage"
  read -ra args <<<"$usage"
  ((${#usage} <= 80)) || usage="${usage:0:80}..."
  "$linux" "${args[@]}" >"$scratch/linux.out" 2>"$scratch/linux.err"
  echo $? >"$scratch/linux.status"
  wine_ask "$exe" "${args[@]}" >"$scratch/windows.out" 2>"$scratch/windows.err"
  echo $? >"$scratch/windows.status"
  compare "$usage"
done

# Output that cannot be written: a full device, a closed stream.
for usage in "" "--help" "-n 1000 --json"; do
  read -ra args <<<"$usage"
  for redirect in full closed; do
    if [[ $redirect == full ]]; then
      "$linux" "${args[@]}" >/dev/full 2>"$scratch/linux.err"
      echo $? >"$scratch/linux.status"
      wine_run "$exe" "${args[@]}" >/dev/full 2>"$scratch/windows.err"
      echo $? >"$scratch/windows.status"
    else
      "$linux" "${args[@]}" >&- 2>"$scratch/linux.err"
      echo $? >"$scratch/linux.status"
      wine_run "$exe" "${args[@]}" >&- 2>"$scratch/windows.err"
      echo $? >"$scratch/windows.status"
    fi
    : >"$scratch/linux.out" && : >"$scratch/windows.out"
    compare "$usage (output to a $redirect stream)"
    [[ $(<"$scratch/windows.status") == 1 && $(wc -l <"$scratch/windows.err") == 1 ]] ||
      fail "apology.exe $usage (output to a $redirect stream): status $(<"$scratch/windows.status"), stderr '$(<"$scratch/windows.err")'"
  done
done

# To a console, Wine's on a pseudo-terminal, in an ANSI, an OEM and the UTF-8 code page: the line
# shows as Linux writes it (the terminal's escape codes and the console's CR aside).
printf -v arguments '%b' '--\u00e9\u65e5\u672c'
"$linux" "$arguments" 2>"$scratch/linux.err"
exe_path=$(in_windows "$exe")
export page exe_path arguments # (named, not spliced, into the terminal's command)
for page in 1252 850 65001; do
  # shellcheck disable=SC2016 # expanded by the terminal's shell, from the environment
  script -qec 'wine cmd /c chcp "$page" ">nul" "&" "$exe_path" "$arguments"' /dev/null </dev/null |
    sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g; s/\r//g' | grep -v '^$' >"$scratch/windows.err"
  cmp -s "$scratch/linux.err" "$scratch/windows.err" ||
    fail "apology.exe $arguments on a console in code page $page shows '$(cat -A "$scratch/windows.err")', not '$(<"$scratch/linux.err")'"
done

# A reader that stops after the first line, as head does: 1, quietly, as on Linux where SIGPIPE
# is ignored.
first=$(wine_run "$exe" -n 1000000 2>"$scratch/windows.err" | head -1)
status=${PIPESTATUS[0]}
[[ $status == 1 && -n $first && ! -s $scratch/windows.err ]] ||
  fail "apology.exe -n 1000000 | head -1: status $status, first line '$first', stderr '$(<"$scratch/windows.err")'"

# Without --at: the local time as Windows keeps it, here from the zone Wine gives it, which the
# C library's own TZ parsing would get wrong (+05:30, no daylight saving time).
hundredths() { echo $((10#${1:0:2} * 360000 + 10#${1:3:2} * 6000 + 10#${1:6:2} * 100 + 10#${1:9:2})); }
export TZ=Asia/Kolkata
before=$(date +%H:%M:%S.%2N)
clock=$(wine_ask "$exe" --json | sed -n 's/^{"clock":"\([^"]*\)".*/\1/p')
after=$(date +%H:%M:%S.%2N)
if [[ $clock =~ ^[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{2}$ ]]; then
  reading=$(hundredths "$clock") from=$(hundredths "$before") to=$(hundredths "$after")
  # (Past midnight the later reading is the smaller.)
  if ((from <= to ? from <= reading && reading <= to : reading >= from || reading <= to)); then
    clock=
  fi
fi
[[ -z $clock ]] || fail "apology.exe --json in $TZ read '$clock', not a time from $before to $after"
unset TZ

((failures == 0)) && echo "all checks passed"
exit $((failures > 0))
