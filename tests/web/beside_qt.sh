#!/usr/bin/env bash
# The page's window beside the Qt window's, each as it first shows (before the first tick), at
# a device pixel ratio of 1 or 2 (the Qt window at QT_SCALE_FACTOR=2 on a screen twice as
# large): the same size, the portrait stretched to the same place, pixel for pixel up to the
# smoothing, the same yellow. Only the Accept button (the browser's own, with its focus ring) and
# the label's text (the same face, each rasterising it its own way) may differ, and only inside
# the button's box and around the text, which starts at the same place.
usage="usage: beside_qt.sh chromium|firefox 1|2 SITE_DIR PATH-TO-apology-generator"
browser=${1:?$usage}
ratio=${2:?$usage}
site=${3:?$usage}
APP=${4:?$usage}
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
here=$(realpath "$(dirname "$0")")
readonly here

# How much a channel of the portrait may differ, of 255, where both stretch it smoothly: here
# both browsers differ from Qt by at most 13 at ratio 1 and 14 at ratio 2, at the picture's
# edges; the picture one pixel off differs by 176 or more, blurred by a pixel by 97.
readonly smoothing=32

# The button's box and the label's top, from the module, in device pixels.
read -r accept_x accept_y accept_w accept_h label_top < <(node --input-type=module -e "
  import { loadCore } from '$here/core.mjs';
  const core = await loadCore('$site/apology.wasm');
  const ints = (address, count) => Array.from(new Int32Array(core.memory.buffer, address, count));
  console.log(...[...ints(core.apology_accept_box(), 4), ints(core.apology_label_box(), 4)[1]].map((v) => v * $ratio));")
[[ -n "$label_top" ]] || fail "could not read the form's layout from $site/apology.wasm"
width=$((177 * ratio)) height=$((248 * ratio))

start_desktop $((1024 * ratio))x$((768 * ratio))
scale=()
((ratio == 1)) || scale=("QT_SCALE_FACTOR=$ratio")
start_captured "${scale[@]}"
qt=$e2e_dir/start.png page=$e2e_dir/page.png
node "$here/window_shot.mjs" "$browser" "$site" "$ratio" "$page" >"$e2e_dir/shot.out" 2>&1 || {
  status=$?
  ((status == 77)) && skip "$(cat "$e2e_dir/shot.out")"
  fail "no picture of the page's window: $(tail -3 "$e2e_dir/shot.out")"
}
# (Firefox's picture has an alpha channel, all opaque.)
"$CONVERT" "$page" -alpha off "$page"
for picture in "$qt" "$page"; do
  size=$("$CONVERT" "$picture" -format %wx%h info:)
  [[ $size == "${width}x$height" ]] || fail "$(basename "$picture" .png)'s window is $size, not ${width}x$height"
done

# Where some channel differs by more than the smoothing: white on black.
"$CONVERT" "$qt" "$page" -compose difference -composite -separate -evaluate-sequence max \
  -threshold "$(awk -v s="$smoothing" 'BEGIN { print 100 * s / 255 }')%" "$e2e_dir/differs.png"
# differing_box GEOMETRY: "X0 Y0 X1 Y1" (the far edges excluded) around the differing pixels of
# a region, in the window's pixels, or nothing where none differs.
differing_box() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$("$CONVERT" "$e2e_dir/differs.png" -crop "$1" +repage -format %@ info: 2>/dev/null)"
  IFS='x+' read -r _ _ left top <<<"$1"
  if ((w > 0)); then echo $((left + x)) $((top + y)) $((left + x + w)) $((top + y + h)); fi
}
# inside "X0 Y0 X1 Y1" X0 Y0 X1 Y1: the first box lies within the second.
inside() {
  local a
  read -ra a <<<"$1"
  ((a[0] >= $2 && a[1] >= $3 && a[2] <= $4 && a[3] <= $5))
}

# The portrait: differs only at the button, whose focus ring may reach past its box.
ring=$((2 * ratio))
box=$(differing_box "${width}x$label_top+0+0")
[[ -z "$box" ]] || inside "$box" $((accept_x - ring)) $((accept_y - ring)) \
  $((accept_x + accept_w + ring)) $((accept_y + accept_h + ring)) ||
  fail "the portrait differs from the Qt window's by more than $smoothing (of 255) in ($box), outside the Accept button"

# The label: the same yellow everywhere but at its text, which starts at the same place.
label="${width}x$((height - label_top))+0+$label_top"
qt_ink=$(ink_box "$qt" "$label") page_ink=$(ink_box "$page" "$label")
[[ -n "$qt_ink" && -n "$page_ink" ]] || fail "a label shows no text: Qt's ink '$qt_ink', the page's '$page_ink'"
IFS='x+' read -r qw qh qx qy <<<"$qt_ink"
IFS='x+' read -r pw ph px py <<<"$page_ink"
((qx - px <= ratio && px - qx <= ratio && qy - py <= ratio && py - qy <= ratio)) ||
  fail "the label's text starts at ($px, $py) in the page, at ($qx, $qy) in the Qt window"
text_left=$(((qx < px ? qx : px) - ratio)) text_top=$((label_top + (qy < py ? qy : py) - ratio))
text_right=$(((qx + qw > px + pw ? qx + qw : px + pw) + ratio))
text_bottom=$((label_top + (qy + qh > py + ph ? qy + qh : py + ph) + ratio))
box=$(differing_box "$label")
[[ -z "$box" ]] || inside "$box" "$text_left" "$text_top" "$text_right" "$text_bottom" ||
  fail "the label differs from the Qt window's in ($box), beyond its text ($text_left $text_top $text_right $text_bottom)"
[[ $(dominant_colour "$page" "$label") == "$(dominant_colour "$qt" "$label")" ]] ||
  fail "the page's label is mostly $(dominant_colour "$page" "$label"), the Qt window's $(dominant_colour "$qt" "$label")"
echo "PASS: $browser at ratio $ratio beside the Qt window: the portrait within $smoothing of 255 but at the button, the label's yellow the same but at its text, the text from ($px, $py)"
