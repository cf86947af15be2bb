#!/usr/bin/env bash
# Closed from outside, by the window manager (openbox's Alt+F4), the window ends with 0, as
# after Accept.
APP=${1:?usage: window_closed.sh PATH-TO-apology-generator}
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

start_with_window_captured
# Alt+F4 closes the active window: on a loaded machine openbox may not have made it so yet.
xclient xdotool windowactivate --sync "$window"
xclient xdotool key alt+F4
wait_for_exit 15
((app_status == 0)) || fail "closing the window ended the program with $app_status, not 0"
echo "PASS"
