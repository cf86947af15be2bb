#!/usr/bin/env bash
# Where assistive technologies find the window: after a few ticks, at Qt scale factor SCALE, the
# accessible extents of the window and of its controls are where the X server has them, as a
# screen magnifier or a screen reader's review would follow them. Qt 6.4, as GTK 3 does, gives
# them in device-independent pixels: at scale 2, half the server's.
usage="usage: extents.sh PATH-TO-apology-generator SCALE"
APP=${1:?$usage}
scale=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

# Each part's box in the window, in device-independent pixels: "role x y width height".
readonly parts="frame 0 0 177 248
image -16 0 193 193
label 0 192 177 57
push button 8 152 73 33"

# The boxes that the X server's place of the window gives, in the order of `parts`.
expected_extents() {
  local x y
  read -r x y <<<"$1"
  awk -v x="$x" -v y="$y" -v s="$scale" '{n = NF; role = $1; for (i = 2; i <= n - 4; i++) role = role " " $i
    print role, x / s + $(n - 3), y / s + $(n - 2), $(n - 1), $n}' <<<"$parts"
}

# same_boxes SEEN EXPECTED: the same parts, each with the same size and, where the server's
# place halves to a half pixel, at either whole pixel beside it.
same_boxes() {
  paste -d '|' <(echo "$1") <(echo "$2") | awk -F'|' '
    { n = split($1, a, " "); m = split($2, b, " ")
      if (n != m || a[n - 1] != b[m - 1] || a[n] != b[m]) exit 1
      for (i = 1; i <= n - 4; i++) if (a[i] != b[i]) exit 1
      for (i = n - 3; i <= n - 2; i++) if (a[i] - b[i] > 0.5 || b[i] - a[i] > 0.5) exit 1 }'
}

# extents_match: the showing parts' extents against the server's place, read while the window
# stood still; leaves what was seen in $seen.
extents_match() {
  local before after
  before=$(window_position "$window")
  seen=$(atspi extents | grep -v '^notification ')
  after=$(window_position "$window")
  [[ "$before" == "$after" && $(wc -l <<<"$seen") == $(wc -l <<<"$parts") ]] &&
    same_boxes "$seen" "$(expected_extents "$after")"
}

start_accessible_desktop
start_app_on_bus "QT_SCALE_FACTOR=$scale"
window=$(wait_for_window "$APP_TITLE")
atspi watch 3 >/dev/null
seen=
poll 5 extents_match || fail "at scale $scale, with the window at ($(window_position "$window")), the" \
  "accessible extents are"$'\n'"$seen"$'\n'"not"$'\n'"$(expected_extents "$(window_position "$window")")"
echo "PASS"
