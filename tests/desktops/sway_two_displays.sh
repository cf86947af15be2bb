#!/usr/bin/env bash
# Two X servers, one SWAYSOCK, as anything started from a sway session inherits it: headless
# sway with XWayland, and a separate Xvfb on which the window runs with sway's socket. On sway's
# XWayland another program maps a window with the very id of the window on the Xvfb. The window
# on the Xvfb never moves that one, and jumps where the core puts it on its own display. CASE:
# openbox manages the Xvfb, and the window says nothing; or a stand-in puts what sway's XWayland
# window manager puts on the root, the window tries sway's IPC for its own process's window
# alone, says once that sway refused the move, and jumps from the next tick on.
usage="usage: sway_two_displays.sh PATH-TO-apology-generator PATH-TO-apology PATH-TO-window_with_id PATH-TO-xwayland_wm_stand_in openbox|stand-in"
APP=${1:?$usage}
APOLOGY=${2:?$usage}
WINDOW_WITH_ID=${3:?$usage}
STAND_IN=${4:?$usage}
case=${5:?$usage}
# shellcheck source-path=SCRIPTDIR source=sway.sh
source "$(dirname "$0")/sway.sh"

case $case in
  openbox) says='' ;;
  stand-in) says="apology-generator: sway refused the move ('No matching node.'); moving the window through X11" ;;
  *) fail "$usage" ;;
esac

start_sway 1024x768
readonly sway_display=$DISPLAY
start_xvfb 1024x768
# The first client's id range stays taken on the Xvfb, as sway's XWayland window manager holds
# it there: a passing client would free it for the window, and its id could not be had on sway.
"${tagged[@]}" xprop -root -spy _NET_SUPPORTING_WM_CHECK >"$e2e_dir/first-client.out" 2>&1 &
also_started+=($!)
poll 10 test -s "$e2e_dir/first-client.out" || fail "xprop did not connect to the Xvfb"
if [[ $case == openbox ]]; then
  start_openbox
else
  "${tagged[@]}" "$STAND_IN" >"$e2e_dir/stand-in.out" 2>&1 &
  also_started+=($!)
  poll 10 grep -qx ready "$e2e_dir/stand-in.out" ||
    fail "the stand-in for sway's XWayland window manager did not start: $(cat "$e2e_dir/stand-in.out")"
fi
# The window waits, stopped, while sway's window with its id is made: its first tick, 2.5 s
# after it starts, must find that one there. A start too slow to be stopped in time is retried.
for attempt in 1 2 3; do
  started=$(now_ms)
  start_app SWAYSOCK="$sway_socket"
  window=$(wait_for_window "$APP_TITLE")
  kill -STOP "$app_pid"
  (($(now_ms) - started < 2000)) && break
  kill -CONT "$app_pid"
  stop_app
  ((attempt < 3)) || fail "the window took 2 s or more to appear, three times"
done
position=$(window_position "$window")

DISPLAY=$sway_display "${tagged[@]}" "$WINDOW_WITH_ID" "$window" >"$e2e_dir/twin.out" 2>&1 &
also_started+=($!)
poll 10 grep -qx ready "$e2e_dir/twin.out" ||
  fail "no window $window on sway's XWayland: $(cat "$e2e_dir/twin.out")"
in_tree() { [[ -n "$(sway_view "$window")" ]]; }
poll 5 in_tree || fail "sway's tree has no window $window"
twin=$(sway_view "$window")
echo "sway's window $window: $twin"
kill -CONT "$app_pid"

# Refused, the first tick's moves are not made; the ticks after it go through X11.
if [[ -n "$says" ]]; then
  poll 5 app_said_something || fail "the window did not say that sway refused its move"
fi
for tick in 1 2; do
  next_tick "$tick" 1024x768 window_position "$window"
  echo "tick $tick: ($position) on the Xvfb, as the core puts it at $reading"
  [[ $(sway_view "$window") == "$twin" ]] ||
    fail "the window on the Xvfb moved sway's window $window: $(sway_view "$window"), was $twin"
done
[[ "$(app_stderr)" == "$says" ]] ||
  fail "the window did not say ${says:-nothing}; its stderr: $(app_stderr)"
echo "PASS: $case"
