#!/usr/bin/env bash
# The X server dies under the running program (kill -9): the program ends within seconds, with
# one line on stderr and a non-zero exit code, no crash, and without spinning on the lost
# connection meanwhile. WHERE is what it is doing at the time:
#   main-loop   running the window's own event loop
#   credit-box  inside the credit box's loop
usage="usage: xserver_dies.sh PATH-TO-apology-generator main-loop|credit-box"
APP=${1:?$usage}
where=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
[[ $where == main-loop || $where == credit-box ]] || fail "$usage"

# How long the program may take to notice and end, and how much CPU time it may use meanwhile:
# a second, where a program spinning on the dead connection would use nearly all the time.
readonly grace_seconds=5
clock_ticks=$(getconf CLK_TCK) # a second of CPU time

start_desktop 1024x768
start_app
window=$(wait_for_window "$APP_TITLE")
wait_for_jump "$window" "$(window_position "$window")" 4 >/dev/null ||
  fail "the window did not jump within 4 s"
[[ $where == main-loop ]] || open_credit_box "$window" >/dev/null

cpu_at_death=$(cpu_ticks "$app_pid")
cpu_last=$cpu_at_death
{ kill -KILL "$xvfb_pid" && wait "$xvfb_pid"; } 2>/dev/null || true
xvfb_pid=

# The last CPU reading before the program is gone.
ended_watching_cpu() {
  local now
  now=$(cpu_ticks "$app_pid" 2>/dev/null) && cpu_last=$now
  ! app_running
}

if ! poll "$grace_seconds" ended_watching_cpu; then
  spent=$(($(cpu_ticks "$app_pid") - cpu_at_death))
  fail "the program still runs $grace_seconds s after its X server died," \
    "having used $spent of $((grace_seconds * clock_ticks)) clock ticks of CPU time meanwhile"
fi
wait_for_exit 1
((cpu_last - cpu_at_death <= clock_ticks)) ||
  fail "the program used $((cpu_last - cpu_at_death)) clock ticks of CPU time before it ended: it spins"
((app_status < 128)) || fail "the program died of signal $((app_status - 128))"
((app_status != 0)) || fail "the program exited with 0, as if the user had accepted"
message=$(app_stderr)
[[ $(wc -l <<<"$message") -eq 1 && -n "$message" ]] ||
  fail "the program wrote $(grep -c '' <<<"$message") lines on stderr, not one: $(head -5 <<<"$message")"
[[ $message == apology-generator:* ]] || fail "the message is not the program's own: $message"
grep -qiE 'display|X server' <<<"$message" || fail "the message does not say the display is lost: $message"
[[ $message == *"(DISPLAY='$DISPLAY')" ]] || fail "the message does not name DISPLAY='$DISPLAY': $message"
echo "PASS: exit code $app_status, $message"
