#!/usr/bin/env bash
# On sway, when the program cannot move the window through sway's IPC (CASE: hidden, the
# socket not given; unreachable, the socket given does not exist; refused, the socket is
# another sway's, which has no such window), it says why in one line, falls back to X11 moves,
# which sway neither carries out nor answers, and says once that this window manager keeps
# windows where it puts them; it goes on working: the label changes and Accept, then OK, ends
# it with 0.
usage="usage: sway_without_ipc.sh PATH-TO-apology-generator hidden|unreachable|refused"
APP=${1:?$usage}
case=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=sway.sh
source "$(dirname "$0")/sway.sh"

readonly notice="apology-generator: this window manager keeps windows where it puts them, so the window will not jump"

start_sway 1024x768
case $case in
  hidden) socket='' reason='' ;;
  unreachable) socket=$e2e_dir/no-such-socket reason="cannot reach sway at SWAYSOCK=$socket" ;;
  refused)
    # A second sway, without XWayland: its tree holds none of the first one's windows.
    first_socket=$sway_socket
    start_second_sway
    socket=$sway_socket reason="sway refused the move"
    sway_socket=$first_socket
    ;;
  *) fail "$usage" ;;
esac
start_app_in_sway SWAYSOCK="$socket"
window=$(wait_for_window "$APP_TITLE")
snapshot "$window" "$e2e_dir/start.png"
# The moves of a tick go unanswered; at the next tick the window is found where it was. With
# the IPC refused, the first tick's moves went to the other sway.
poll 12 eval 'app_stderr | grep -q "keeps windows"' ||
  fail "the program did not say that sway keeps the window in place; its stderr: $(app_stderr)"
sleep 2.5
lines=$(app_stderr)
if [[ -n "$reason" ]]; then
  [[ $(sed -n 1p <<<"$lines") == "apology-generator: $reason"* ]] ||
    fail "the program did not first say \"$reason\"; its stderr: $lines"
  lines=$(sed 1d <<<"$lines")
fi
[[ "$lines" == "$notice"* && $(wc -l <<<"$lines") -eq 1 ]] ||
  fail "the program did not say the notice, once, over the next tick; its stderr: $lines"

label_changed() {
  snapshot "$window" "$e2e_dir/tick.png"
  ! "$CONVERT" "$e2e_dir/start.png" "$e2e_dir/tick.png" -crop "$LABEL_AREA" +repage \
    -metric AE -compare -format '%[distortion]' info: | grep -qx 0
}
poll 3 label_changed || fail "the label still shows its first text three ticks on"

xclient xdotool mousemove --window "$window" 44 168 click 1
box_titled() { xclient xdotool search --onlyvisible --pid "$app_pid" --name '^$' 2>/dev/null; }
poll 5 box_titled >/dev/null || fail "clicking Accept opened no window"
sleep 0.5
xclient xdotool key Return
wait_for_exit 5
((app_status == 0)) || fail "OK in the credit box ended the program with exit code $app_status, not 0"
echo "PASS: $case"
