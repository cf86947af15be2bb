# shellcheck shell=bash
# What the font tests share: the probe run on a desktop of the test's own, with every installed
# face or only those chosen, and the comparison of what it drew. The test sets `probe` (the
# probe's path), `scale` (Qt's scale factor) and, for each of its cases, `case` (its name).
# shellcheck disable=SC2154
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
require_tools compare
start_desktop 1024x768

# Ticks whose sentences are among the longest, in a table: the label wraps them over its lines.
long_sentences=(11:02:05.00 09:42:07.50 01:48:50.00)
pictures=(form box sentence-1 sentence-2 sentence-3)

# probe MODE OUT [VARIABLE...]: the probe's drawings and report in OUT; fails if it cannot draw.
probe() {
  mkdir -p "$2"
  "${tagged[@]}" "${plain_session[@]}" QT_QPA_PLATFORM=xcb "QT_SCALE_FACTOR=$scale" "${@:3}" \
    dbus-run-session -- "$probe" "$1" "$2" "${long_sentences[@]}" >"$2/report" 2>"$2/stderr.all" ||
    fail "$case: the probe ($1 faces) did not draw: $(tail -3 "$2/stderr.all")"
  grep -v 'dbus-daemon\[' "$2/stderr.all" >"$2/stderr" || true
}

reported() { sed -n "s/^$2=//p" "$1/report"; }

# same_drawing CASE ALL SHOWN: fails unless the probe drew alike in both.
same_drawing() {
  local picture differ what
  for picture in "${pictures[@]}"; do
    differ=$(compare -metric AE "$2/$picture.png" "$3/$picture.png" null: 2>&1) || true
    [[ "$differ" == 0 ]] ||
      fail "$1: the $picture differs in $differ pixels with only the faces drawn with"
  done
  for what in label button box; do
    [[ $(reported "$2" "$what") == "$(reported "$3" "$what")" ]] ||
      fail "$1: the $what draws with $(reported "$3" "$what") instead of $(reported "$2" "$what")"
  done
  cmp -s "$2/stderr" "$3/stderr" ||
    fail "$1: with only the faces drawn with, stderr says: $(diff "$2/stderr" "$3/stderr")"
}

