#!/usr/bin/env bash
# The screen changes size under the running program (xrandr on Xephyr, whose screen can): the
# next tick puts the window inside the new screen, its top-left corner at a column in 0..W-301
# and a row in 0..H-276, so that it lies wholly on it; a side shorter than 300 (columns) or
# 275 (rows) pins that coordinate to 0, never off the screen.
APP=${1:?usage: screen_changes.sh PATH-TO-apology-generator}
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

# Each size follows one on which the window lands elsewhere, so that its first jump there shows.
readonly sizes=(
  800x600  # smaller
  320x240  # too short: row 0
  640x480  # larger again
  240x320  # too narrow: column 0
  1024x768 # back to the start
  160x160  # Xephyr's smallest: both 0
  1024x768 # and out of it
)

# check_tick_within WIDTH HEIGHT POSITION
check_tick_within() {
  local width=$1 height=$2 column row
  read -r column row <<<"$3"
  local max_column=$((width < 300 ? 0 : width - 301)) max_row=$((height < 275 ? 0 : height - 276))
  ((column >= 0 && column <= max_column && row >= 0 && row <= max_row)) ||
    fail "on a ${width}x$height screen the tick put the window at ($3)," \
      "outside columns 0..$max_column and rows 0..$max_row"
  if ((width >= 300 && height >= 275)); then
    ((column + 177 <= width && row + 248 <= height)) ||
      fail "on a ${width}x$height screen the window at ($3) does not lie wholly on it"
  fi
}

start_resizable_desktop 1024x768
start_app
window=$(wait_for_window "$APP_TITLE")
position=$(wait_for_jump "$window" "$(window_position "$window")" 4) ||
  fail "the window did not jump within 4 s"

# Each change comes within about a second after a tick, so that the program learns of it well
# before its next one.
for size in "${sizes[@]}"; do
  xclient xrandr -s "$size" 2>"$e2e_dir/xrandr.err" ||
    fail "xrandr could not set $size: $(cat "$e2e_dir/xrandr.err")"
  [[ $(screen_size) == "${size/x/ }" ]] || fail "xrandr left the screen at $(screen_size), not $size"
  # openbox brings a window that the new screen no longer shows back onto it, before the tick.
  sleep 0.5
  position=$(window_position "$window")
  # The tick moves the window from there within 2.5 s, unless it puts it on the same spot.
  position=$(wait_for_jump "$window" "$position" 3) || position=$(window_position "$window")
  check_tick_within "${size%x*}" "${size#*x}" "$position"
  echo "$size: ($position)"
done
echo "PASS"
