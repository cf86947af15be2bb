#!/usr/bin/env bash
# The window as the desktop first sees it: one window, undecorated and above the others,
# 177 x 248 at (780, 122), the portrait over a yellow label that reads "SORRY!" until the first
# tick, and an icon for the desktop to show.
APP=${1:?usage: window_appears.sh PATH-TO-apology-generator}
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source-path=SCRIPTDIR source=first_look.sh
source "$(dirname "$0")/first_look.sh"

start_with_window_captured
check_first_look
echo "PASS"
