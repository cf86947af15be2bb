#!/usr/bin/env bash
# The window starts wholly on a primary screen of CASE's size and scale (start_on_screen.sh),
# on Xvfb under openbox, the scale asked of Qt.
usage="usage: window_starts_on_screen.sh PATH-TO-apology-generator PATH-TO-apology CASE"
APP=${1:?$usage}
APOLOGY=${2:?$usage}
case_name=${3:?$usage}
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$here/lib.sh"
# shellcheck source-path=SCRIPTDIR source=start_on_screen.sh
source "$here/start_on_screen.sh"

start_on_screen_case "$case_name"
start_desktop "$screen"
check_start_on_screen QT_SCALE_FACTOR="$scale"
echo "PASS"
