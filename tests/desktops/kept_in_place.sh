#!/usr/bin/env bash
# Where the compositor neither carries out the window's X11 moves nor answers them, and the
# program knows no other way to move it, it says once that the window manager has not moved the
# window as asked, so it does not jump, and goes on working: the label changes and Accept, then
# OK, ends it with 0 (where there is input to press it with). CASE: weston with XWayland; sway
# with its IPC socket hidden from the program (sway-hidden), given but not there
# (sway-unreachable, its path with control characters in it), or another sway's, which has no
# such window (sway-refused); for the last two the program first says, on one line, why it cannot
# use it. openbox-stopped: openbox, stopped (SIGSTOP) while the window jumps and continued once
# the program said so: then it says that the window manager moves the window again, and the
# window jumps.
usage="usage: kept_in_place.sh PATH-TO-apology-generator weston|sway-hidden|sway-unreachable|sway-refused|openbox-stopped"
APP=${1:?$usage}
case=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=sway.sh
source "$(dirname "$0")/sway.sh"
# shellcheck source-path=SCRIPTDIR source=weston.sh
source "$(dirname "$0")/weston.sh"

readonly notice="apology-generator: the window manager has not moved the window as asked, so the window does not jump"
readonly moves_again="apology-generator: the window manager now moves the window as asked, so the window jumps"

reason=''
case $case in
  weston)
    start_weston 1024x768
    start_app WAYLAND_DISPLAY="$wayland_display" XDG_SESSION_TYPE=wayland
    ;;
  sway-*)
    start_sway 1024x768
    case $case in
      sway-hidden) socket='' ;;
      sway-unreachable)
        # A newline and a colour code in the path reach stderr as "?", on one line.
        socket=$e2e_dir/no-such$'\n\e[31m'socket
        reason="cannot reach sway at SWAYSOCK='$e2e_dir/no-such??[31msocket'"
        ;;
      sway-refused)
        # A second sway, without XWayland: its tree holds none of the first one's windows.
        first_socket=$sway_socket
        start_second_sway
        socket=$sway_socket reason="sway refused the move"
        sway_socket=$first_socket
        ;;
      *) fail "$usage" ;;
    esac
    start_app_in_sway SWAYSOCK="$socket"
    ;;
  openbox-stopped)
    start_desktop 1024x768
    start_app
    ;;
  *) fail "$usage" ;;
esac
window=$(wait_for_window "$APP_TITLE")
if [[ $case == openbox-stopped ]]; then
  place=$(window_position "$window")
  poll 5 moved_from "$window" "$place" || fail "the window did not jump under openbox"
  kill -STOP "$openbox_pid"
fi
snapshot "$window" "$e2e_dir/start.png"
# The moves of a tick go unanswered; at the next tick the window is found where it was. With
# the IPC refused, the first tick's moves went to the other sway.
poll 12 eval 'app_stderr | grep -qx "$notice"' ||
  fail "the program did not say that $case keeps the window in place; its stderr: $(app_stderr)"
place=$(window_position "$window")
sleep 2.5
[[ $(window_position "$window") == "$place" ]] || fail "the window jumped, after all, from ($place)"
lines=$(app_stderr)
if [[ -n "$reason" ]]; then
  [[ $(sed -n 1p <<<"$lines") == "apology-generator: $reason"* ]] ||
    fail "the program did not first say \"$reason\"; its stderr: $lines"
  lines=$(sed 1d <<<"$lines")
fi
[[ "$lines" == "$notice"* && $(wc -l <<<"$lines") -eq 1 ]] ||
  fail "the program did not say the notice, once, over the next tick; its stderr: $lines"
if [[ $case == openbox-stopped ]]; then
  kill -CONT "$openbox_pid"
  poll 5 eval 'app_stderr | grep -qx "$moves_again"' ||
    fail "the program did not say that openbox, continued, moves the window again; its stderr: $(app_stderr)"
  [[ $(app_stderr) == "$notice"$'\n'"$moves_again" ]] ||
    fail "the program did not say the notice, then that the window jumps, once each; its stderr: $(app_stderr)"
  place=$(window_position "$window")
  poll 5 moved_from "$window" "$place" || fail "the window does not jump after all, from ($place)"
fi

poll 3 label_changed "$window" "$e2e_dir/start.png" || fail "the label still shows its first text three ticks on"

# Headless weston has no input devices: an X client's fake input brings its XWayland down.
[[ $case == weston ]] || accept_then_ok "$window"
echo "PASS: $case"
