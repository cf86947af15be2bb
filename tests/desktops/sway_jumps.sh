#!/usr/bin/env bash
# On sway, which takes no place from an X11 move, the window moves through sway's own IPC: in
# sway's tree it floats, without a frame, and at every tick lands within the output where the
# core puts it for that tick's clock reading, counted from the output's corner, which lies
# away from the layout's origin; it says nothing on stderr, and Accept, then OK, ends it
# with 0.
usage="usage: sway_jumps.sh PATH-TO-apology-generator PATH-TO-apology"
APP=${1:?$usage}
APOLOGY=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=sway.sh
source "$(dirname "$0")/sway.sh"

readonly screen_size=1024x768 output_x=300 output_y=200 ticks=3

# on_output ID: "X Y" of the window in sway's tree, from the output's top-left corner.
on_output() { sway_position "$1" | awk -v x=$output_x -v y=$output_y 'NF {print $1 - x, $2 - y}'; }

start_sway $screen_size $output_x $output_y
[[ $(sway_output) == "$output_x $output_y ${screen_size/x/ }" ]] ||
  fail "sway's output is at $(sway_output), not $output_x $output_y $screen_size"
start_app_in_sway
window=$(wait_for_window "$APP_TITLE")
in_tree() { [[ -n "$(sway_view "$1")" ]]; }
poll 5 in_tree "$window" || fail "sway's tree has no window $window"

position=$(on_output "$window")
for tick in $(seq $ticks); do
  next_tick "$tick" $screen_size on_output "$window"
  read -r type border _ _ width height <<<"$(sway_view "$window")"
  [[ $type == floating_con ]] || fail "after tick $tick the window is a $type, not floating"
  [[ "$border $width $height" =~ ^(csd|none)\ 177\ 248$ ]] ||
    fail "sway frames the window: border $border, $width x $height on the screen"
  echo "tick $tick: ($position) on the output, as the core puts it at $reading"
done
[[ -z "$(app_stderr)" ]] || fail "on sway the program wrote on stderr: $(app_stderr | head -3)"

# Accept right after a tick, while the window stays put for 2.5 s.
accept_then_ok "$window"
echo "PASS"
