#!/usr/bin/env bash
# At 200 % the window is 354 x 496 device pixels and looks as it does at 100 %: the yellow label
# and the portrait in the same places and proportions, the text drawn sharp at the finer
# resolution, not a 177 x 248 picture blown up; and its jumps keep it on the screen. CASE is how
# the desktop asks for 200 %:
#   scale-factor  QT_SCALE_FACTOR=2
#   xft-dpi       the X resource Xft.dpi: 192, as desktops set it for a high-density screen
usage="usage: high_dpi.sh PATH-TO-apology-generator scale-factor|xft-dpi"
APP=${1:?$usage}
case_name=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

# 2048 x 1536 at 200 % is 1024 x 768, where a tick puts the top-left corner at a column in
# 0..723 and a row in 0..492: twice that in device pixels.
readonly screen=2048x1536 max_column=$((2 * 723)) max_row=$((2 * 492))
readonly portrait=177x192+0+0 label_1x=177x56+0+192 label_2x=354x112+0+384

# capture SCALE "WIDTH HEIGHT" "X Y" [NAME=VALUE...]: starts the program with the variables,
# checks its size and start position and snapshots it into $e2e_dir/SCALE.png before its first
# tick; leaves it running.
capture() {
  local scale=$1 size=$2 position=$3
  shift 3
  start_found "$@"
  [[ $start_position == "$position" ]] ||
    fail "at $scale the window starts at ($start_position), not at ($position)"
  [[ $(window_size "$window") == "$size" ]] || fail "at $scale the window is $(window_size "$window"), not $size"
  snapshot_drawn "$window" "$e2e_dir/$scale.png"
  [[ $(window_position "$window") == "$position" ]] ||
    fail "at $scale the window jumped while it was being captured: the start state was over too soon to check"
}

# yellow_mask FILE: where the window is pure yellow, at 177 x 248, white on black.
yellow_mask() {
  "$CONVERT" "$1" -fuzz 10% -fill white -opaque yellow -fill black +opaque white \
    -filter box -resize '177x248!' -threshold 50% "$1.mask.png"
  echo "$1.mask.png"
}

# fringe_ratio FILE GEOMETRY: the text's grey edge pixels per black one in a region. A picture
# blown up keeps the ratio; one drawn at a finer resolution has thinner edges to its strokes.
fringe_ratio() {
  local black grey
  black=$(pixels_where "$1" "$2" 'u < 0.3')
  grey=$(pixels_where "$1" "$2" 'u >= 0.3 && u < 0.8')
  awk -v black="$black" -v grey="$grey" 'BEGIN {printf "%.2f\n", (black > 0 ? grey / black : 0)}'
}

# pixels_where FILE GEOMETRY CONDITION: how many pixels of a region meet CONDITION on their
# grey level u (0..1).
pixels_where() {
  "$CONVERT" "$1" -crop "$2" +repage -colorspace gray -fx "$3" -format '%[fx:round(mean * w * h)]' info:
}

start_desktop "$screen"
capture 100% "177 248" "780 122"
stop_app
case $case_name in
  scale-factor) capture 200% "354 496" "1560 244" QT_SCALE_FACTOR=2 ;;
  xft-dpi)
    echo 'Xft.dpi: 192' | xclient xrdb -merge
    capture 200% "354 496" "1560 244"
    ;;
  *) fail "$usage" ;;
esac

one=$e2e_dir/100%.png two=$e2e_dir/200%.png
differing=$("$CONVERT" "$(yellow_mask "$one")" "$(yellow_mask "$two")" -metric AE -compare -format '%[distortion]' info:)
((differing <= 177 * 248 / 100)) ||
  fail "the yellow areas at 200 % and 100 % differ in $differing of the window's 177 x 248 pixels"
distance=$("$CONVERT" "$one" \( "$two" -filter box -resize '177x248!' \) -crop "$portrait" +repage \
  -metric RMSE -compare -format '%[distortion]' info:)
awk -v distance="$distance" 'BEGIN {exit !(distance <= 0.05)}' ||
  fail "the portrait at 200 %, scaled down, differs from the one at 100 % by $distance (RMSE, 0..1)"
ratio_1x=$(fringe_ratio "$one" "$label_1x") ratio_2x=$(fringe_ratio "$two" "$label_2x")
awk -v one="$ratio_1x" -v two="$ratio_2x" 'BEGIN {exit !(one > 0 && two > 0 && two <= 0.7 * one)}' ||
  fail "the text at 200 % has $ratio_2x grey edge pixels per black one, at 100 % $ratio_1x: blown up, not drawn sharp"

position=$(wait_for_jump "$window" "1560 244" 3) || fail "at 200 % the window did not jump"
read -r column row <<<"$position"
((column >= 0 && column <= max_column && row >= 0 && row <= max_row)) ||
  fail "at 200 % the window jumped to ($position), outside columns 0..$max_column and rows 0..$max_row"
echo "PASS: yellow areas differ in $differing pixels, portrait RMSE $distance, text edges $ratio_1x -> $ratio_2x"
