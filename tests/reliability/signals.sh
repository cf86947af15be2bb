#!/usr/bin/env bash
# SIGNAL (TERM, INT or HUP) ends the running program within seconds, and with the status of a
# process killed by that signal, as the shell reports it (128 + its number). WHERE is what it
# is doing at the time:
#   main-loop   running the window's own event loop
#   credit-box  inside the credit box's loop
usage="usage: signals.sh PATH-TO-apology-generator TERM|INT|HUP main-loop|credit-box"
APP=${1:?$usage}
signal=${2:?$usage}
where=${3:?$usage}
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
number=$(kill -l "$signal" 2>/dev/null) || fail "$usage"
[[ $where == main-loop || $where == credit-box ]] || fail "$usage"

start_desktop 1024x768
# As from a terminal: a script's background job would start with SIGINT ignored.
start_app -- env --default-signal "$APP"
window=$(wait_for_window "$APP_TITLE")
wait_for_jump "$window" "$(window_position "$window")" 4 >/dev/null ||
  fail "the window did not jump within 4 s"
[[ $where == main-loop ]] || open_credit_box "$window" >/dev/null

kill "-$signal" "$app_pid"
wait_for_exit 5
((app_status == 128 + number)) ||
  fail "after SIG$signal the program's status is $app_status, not $((128 + number))"
echo "PASS: status $app_status"
