# shellcheck shell=bash
# shellcheck disable=SC2154 # e2e_dir and reading: lib.sh
# The window's start on primary screens of every size, checked from outside for either window
# (Qt's, or the Win32 one under Wine): where the start place, (780, 122) times the scale, would
# put any part of it off the screen, it starts at the nearest place where it is wholly on it (at
# the top edge on a screen lower than the window), and so shows from its first frame; its
# first tick still lands where the core puts it for that tick's clock reading (needs $APOLOGY).
# Sourced after lib.sh.

# CASE: "SCREEN SCALE X Y", X Y the window's start in the screen's pixels.
declare -A start_on_screen_cases=(
  [1024x768]="1024x768 1 780 122"
  [640x480]="640x480 1 463 122"
  [320x240]="320x240 1 143 0"
  [1366x768-200]="1366x768 2 1012 244"
)

# start_on_screen_case CASE: sets screen, scale and start_place for CASE, or fails.
start_on_screen_case() {
  [[ -n "${start_on_screen_cases[$1]+set}" ]] || fail "no start case $1"
  local column row
  read -r screen scale column row <<<"${start_on_screen_cases[$1]}"
  start_place="$column $row"
}

# In the core's terms: the screen's pixels over the scale.
core_position() {
  local column row
  read -r column row <<<"$(window_position "$window")"
  ((column % scale == 0 && row % scale == 0)) ||
    fail "at ${scale}x the window is at ($column $row), between the layout's pixels"
  echo "$((column / scale)) $((row / scale))"
}

# screen_shows_label X Y: the whole screen's snapshot, $e2e_dir/start.png, is yellow at X Y.
screen_shows_label() {
  snapshot root "$e2e_dir/start.png"
  [[ $(pixel_at "$e2e_dir/start.png" "$1" "$2") == 255,255,0 ]]
}

# check_start_on_screen [NAME=VALUE...] [-- COMMAND...]: starts the program as start_app does on
# the running desktop of $screen, and checks its start, then its first tick.
check_start_on_screen() {
  local column row width height right bottom
  start_found "$@"
  position=$start_position
  [[ "$position" == "$start_place" ]] ||
    fail "on $screen at ${scale}x the window starts at ($position), not at ($start_place)"
  read -r column row <<<"$position"
  read -r width height <<<"$(window_size "$window")"
  ((width == 177 * scale && height == 248 * scale)) ||
    fail "at ${scale}x the window is $width x $height, not $((177 * scale)) x $((248 * scale))"
  # The screen itself shows the label's yellow at the window's far corner, or at the screen's
  # edge where the window is the larger.
  right=$((column + width < ${screen%x*} ? column + width : ${screen%x*}))
  bottom=$((row + height < ${screen#*x} ? row + height : ${screen#*x}))
  poll 2 screen_shows_label $((right - 2)) $((bottom - 2)) ||
    fail "on $screen the screen at ($((right - 2)) $((bottom - 2))) shows" \
      "$(pixel_at "$e2e_dir/start.png" $((right - 2)) $((bottom - 2))), not the label's yellow"
  [[ $(window_position "$window") == "$position" ]] ||
    fail "the window jumped while it was being checked: the start was over too soon to check"
  core_screen=$((${screen%x*} / scale))x$((${screen#*x} / scale))
  position=$(core_position)
  next_tick 1 "$core_screen" core_position
  echo "on $screen at ${scale}x: started at ($start_place), tick 1 to ($position) of $core_screen as at $reading"
}
