#!/usr/bin/env bash
# In a GNOME Wayland session, with no QT_QPA_PLATFORM of the user's, the window goes to XWayland,
# where it can place itself: it comes up there at its start position, kept above the others,
# says nothing on stderr, and jumps within 3 s to a place within the 1280 x 1024 monitor.
APP=${1:?usage: gnome_xwayland.sh PATH-TO-apology-generator}
# shellcheck source-path=SCRIPTDIR source=gnome.sh
source "$(dirname "$0")/gnome.sh"

# On 1280 x 1024 a tick puts the top-left corner at a column in 0..979, a row in 0..748.
readonly max_column=979 max_row=748

start_gnome 1280x1024
start_found_by start_app_in_gnome
start=$start_position
[[ "$start" == "780 122" ]] || fail "on XWayland the window starts at ($start), not at (780 122)"
grep -qw _NET_WM_STATE_ABOVE <<<"$(window_property "$window" _NET_WM_STATE)" ||
  fail "the window is not kept above others: _NET_WM_STATE '$(window_property "$window" _NET_WM_STATE)'"

position=$(wait_for_jump "$window" "$start" 3) || fail "the window did not jump within 3 s of appearing"
read -r column row <<<"$position"
((column >= 0 && column <= max_column && row >= 0 && row <= max_row)) ||
  fail "the window jumped to ($position), outside columns 0..$max_column and rows 0..$max_row"
[[ -z "$(app_stderr)" ]] || fail "on XWayland the program wrote on stderr: $(app_stderr | head -3)"
echo "PASS: on XWayland ($DISPLAY) from ($start) to ($position)"
