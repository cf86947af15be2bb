#!/usr/bin/env bash
# Two monitors side by side, the primary on the right: the window starts on the primary, and
# tick after tick it lands within it (its size, counted from its top-left corner), never across
# the seam or on the other monitor.
# GNOME's compositor is the X server here that can put the primary on the right: Xvfb's Xinerama
# lays its screens over each other at 0,0, and Xephyr's has the primary always leftmost.
APP=${1:?usage: two_monitors.sh PATH-TO-apology-generator}
# shellcheck source-path=SCRIPTDIR source=gnome.sh
source "$(dirname "$0")/gnome.sh"

readonly left=800x600 primary=1024x768 primary_x=800
# On the 1024 x 768 primary a tick puts the top-left corner at a column in 0..723, a row in
# 0..492 of it.
readonly max_column=$((primary_x + 723)) max_row=492
readonly ticks=3

# arrange_monitors: the left monitor at 0,0 and the primary right of it, as GNOME's display
# settings would arrange them.
arrange_monitors() {
  local state serial monitors primary_monitor left_monitor
  state=$(mutter_call DisplayConfig GetCurrentState) || fail "mutter's display settings do not answer"
  serial=$(sed -n 's/^(uint32 \([0-9]*\),.*/\1/p' <<<"$state")
  # Each virtual monitor has one mode, named after its size: "connector mode" a line.
  monitors=$(grep -o "(('[^']*', [^]]*\[('[^']*'" <<<"$state" | sed "s/^(('\([^']*\)'.*\[('\([^']*\)'$/\1 \2/")
  primary_monitor=$(grep " $primary@" <<<"$monitors") || fail "mutter has no $primary monitor: $state"
  left_monitor=$(grep " $left@" <<<"$monitors") || fail "mutter has no $left monitor: $state"
  # Temporary (1): the settings of the session, not of the user.
  mutter_call DisplayConfig ApplyMonitorsConfig "$serial" 1 \
    "[(0, 0, 1.0, 0, false, [('${left_monitor% *}', '${left_monitor#* }', {})]),
      ($primary_x, 0, 1.0, 0, true, [('${primary_monitor% *}', '${primary_monitor#* }', {})])]" \
    '{}' >/dev/null || fail "mutter did not take the monitor layout"
}

# The layout as X clients see it: the primary marked "*", WIDTH/mm x HEIGHT/mm + X + Y.
primary_on_the_right() {
  xclient xrandr --listmonitors | grep -q "^ *[0-9]*: +\*[^ ]* ${primary%x*}/[0-9]*x${primary#*x}/[0-9]*+$primary_x+0 "
}

start_gnome "$left" "$primary"
require_tools xrandr
arrange_monitors
poll 10 primary_on_the_right || fail "XWayland does not show the primary on the right: $(xrandr --listmonitors)"

start_app_in_gnome
window=$(wait_for_window "$APP_TITLE")
position=$(window_position "$window")
[[ "$position" == "$((primary_x + 780)) 122" ]] ||
  fail "the window starts at ($position), not at ($((primary_x + 780)) 122), (780 122) from the primary's top-left corner"
for tick in $(seq "$ticks"); do
  position=$(wait_for_jump "$window" "$position" 3) || fail "tick $tick did not move the window within 3 s"
  read -r column row <<<"$position"
  ((column >= primary_x && column <= max_column && row >= 0 && row <= max_row)) ||
    fail "tick $tick put the window at ($position), outside columns $primary_x..$max_column and rows 0..$max_row: not within the primary"
  echo "tick $tick: ($position)"
done
echo "PASS"
