#!/usr/bin/env bash
# The tick and the way out: the window jumps to a place within the screen's bounds and its
# label changes; Accept opens the credit box, a separate untitled modal window that takes the
# keyboard focus, while the window goes on jumping; KEY in the box ends the program with 0.
usage="usage: window_jumps_and_accept.sh PATH-TO-apology-generator KEY"
APP=${1:?$usage}
key=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

# On a 1024 x 768 screen a tick puts the top-left corner at a column in 0..723, a row in 0..492.
readonly max_column=723 max_row=492

check_within_bounds() {
  local column row
  read -r column row <<<"$1"
  ((column >= 0 && column <= max_column && row >= 0 && row <= max_row)) ||
    fail "the window jumped to ($1), outside columns 0..$max_column and rows 0..$max_row"
}

label_changed() {
  snapshot "$window" "$e2e_dir/tick.png"
  ! "$CONVERT" "$e2e_dir/start.png" "$e2e_dir/tick.png" -crop "$LABEL_AREA" +repage \
    -metric AE -compare -format '%[distortion]' info: | grep -qx 0
}

start_with_window_captured
position=$(wait_for_jump "$window" "$start_position" 3) || fail "the window did not jump within 3 s of appearing"
check_within_bounds "$position"
[[ $(window_size "$window") == "177 248" ]] || fail "the jump resized the window to $(window_size "$window")"
poll 2 label_changed || fail "the label still shows its first text after the window jumped"
[[ $(dominant_colour "$e2e_dir/tick.png" "$LABEL_AREA") == 255,255,0 ]] || fail "the label is no longer yellow"
[[ -n "$(ink_box "$e2e_dir/tick.png" "$LABEL_AREA")" ]] || fail "the label shows no text after the tick"

# Click Accept right after a jump, while the window stays put for the next 2.5 s.
before=$(managed_windows)
xclient xdotool mousemove --window "$window" 44 168 click 1
new_window() { managed_windows | grep -vxF "$before"; }
poll 5 new_window >/dev/null || fail "clicking Accept opened no window"
box=$(new_window)
[[ $(wc -l <<<"$box") -eq 1 ]] || fail "clicking Accept opened more than one window: $box"

for name in _NET_WM_NAME WM_NAME; do
  title=$(window_property "$box" "$name")
  [[ -z "$title" || "$title" == '""' ]] || fail "the credit box's $name is $title, not empty"
done
grep -qw _NET_WM_STATE_MODAL <<<"$(window_property "$box" _NET_WM_STATE)" ||
  fail "the credit box is not modal: _NET_WM_STATE '$(window_property "$box" _NET_WM_STATE)'"
has_focus() { [[ $(xclient xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
poll 2 has_focus "$box" || fail "the credit box did not take the keyboard focus"

position=$(wait_for_jump "$window" "$(window_position "$window")" 3) ||
  fail "the window stopped jumping while the credit box was open"
check_within_bounds "$position"

has_focus "$box" || fail "the credit box lost the keyboard focus when the window jumped"
xclient xdotool key "$key"
wait_for_exit 5
((app_status == 0)) || fail "$key in the credit box ended the program with exit code $app_status, not 0"
echo "PASS"
