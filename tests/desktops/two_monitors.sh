#!/usr/bin/env bash
# Two monitors side by side, a 1024 x 768 primary and an 800 x 600 one, the primary on the
# SIDE given, at the Qt scale factor SCALE: each of the first ticks puts the window on the
# primary exactly where the core puts it for that tick's clock reading, in the server's pixels.
# The window starts on the primary: at 200 % the start place, 780 x 122 of Qt's pixels from the
# primary's corner, would lie partly beyond it, so it starts as far right as the whole window fits.
usage="usage: two_monitors.sh PATH-TO-apology-generator PATH-TO-apology left|right SCALE"
APP=${1:?$usage}
APOLOGY=${2:?$usage}
side=${3:?$usage}
scale=${4:?$usage}
# shellcheck source-path=SCRIPTDIR source=gnome.sh
source "$(dirname "$0")/gnome.sh"

readonly ticks=3
start_two_monitors "$side"
# The primary in Qt's pixels, the screen the core's ticks are drawn for.
readonly logical_primary=$((${primary%x*} / scale))x$((${primary#*x} / scale))

# place_for_core: "X Y", the window's place in the core's terms (Qt's pixels from the primary's
# top-left corner), or its place in the server's pixels where no pixel of Qt's starts there.
place_for_core() {
  local column row
  read -r column row <<<"$(window_position "$window")"
  if (((column - primary_x) % scale == 0 && row % scale == 0)); then
    echo "$(((column - primary_x) / scale)) $((row / scale))"
  else
    echo "$column $row (in the server's pixels, between Qt's)"
  fi
}

start_found_by start_app_in_gnome QT_SCALE_FACTOR="$scale"
position=$(place_for_core)
# Qt's pixels from the primary's top-left corner, at each scale.
declare -A start_place=([1]="780 122" [2]="335 122")
[[ "$position" == "${start_place[$scale]}" ]] ||
  fail "the window starts at ($position), not at (${start_place[$scale]}) from the primary's top-left corner"
for tick in $(seq "$ticks"); do
  next_tick "$tick" "$logical_primary" place_for_core
  echo "tick $tick: ($position) of the $logical_primary primary, as the core puts it at $reading;" \
    "the server has it at ($(window_position "$window"))"
done
echo "PASS"
