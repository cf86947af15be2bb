#!/usr/bin/env bash
# The credit box belongs to the window: transient for the form itself, so that the window
# manager keeps it above the form, which stays above other windows and goes on jumping. On a
# 420 x 400 screen every tick puts the form over one area, columns 120..176 and rows 125..247
# (a tick's column is at most 420 - 300, its row at most 400 - 275); with the box's OK there,
# the screen shows OK after each of four ticks, and a click there presses it: the program ends
# with 0. WM is openbox, xfwm4, kwin_x11 or mutter.
usage="usage: credit_box_above.sh PATH-TO-apology-generator openbox|xfwm4|kwin_x11|mutter"
APP=${1:?$usage}
wm=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=window_managers.sh
source "$(dirname "$0")/window_managers.sh"

readonly screen=420x400 covered_column=148 covered_row=186 ticks=4

# ok_button_centre FILE: "X Y" of OK's centre in a snapshot of the box: the first button from
# the left in the row of buttons along the box's bottom.
ok_button_centre() {
  local width height band row row_height left right
  read -r width height <<<"$("$CONVERT" "$1" -format '%w %h' info:)"
  band=$((height - 45))
  # The buttons' row: what is not the box's background in its lowest 45 pixels.
  read -r _ row_height left row <<<"$("$CONVERT" "$1" -crop "${width}x45+0+$band" +repage \
    -fuzz 1% -trim -format '%w %h %X %Y' info:)"
  row=$((band + ${row#+} + row_height / 2))
  left=${left#+}
  # OK ends where the box's background shows again along the row's middle.
  right=$("$CONVERT" "$1" -crop "${width}x1+0+$row" +repage txt:- |
    awk -v left="$left" -v background="$(pixel_at "$1" 1 "$row")" -F'[ ,:]+' \
      'NR > 1 && $1 > left + 2 && $0 ~ "srgb\\(" background "\\)" { print $1; exit }')
  [[ -n "$right" ]] || fail "the box's snapshot shows no row of buttons: $1"
  echo "$(((left + right) / 2)) $row"
}

# screen_shows_ok: the screen, around OK's centre, shows what the box's snapshot does there.
screen_shows_ok() {
  snapshot root "$e2e_dir/screen.png"
  "$CONVERT" "$e2e_dir/screen.png" -crop "9x9+$((covered_column - 4))+$((covered_row - 4))" +repage \
    "$e2e_dir/screen-ok.png"
  [[ $("$CONVERT" "$e2e_dir/screen-ok.png" "$e2e_dir/box-ok.png" -metric AE -compare \
    -format '%[distortion]' info: 2>/dev/null) == 0 ]]
}

case $wm in
  openbox) start_desktop "$screen" ;;
  xfwm4 | kwin_x11 | mutter) start_window_manager "$wm" "$screen" ;;
  *) fail "$usage" ;;
esac
start_app XDG_SESSION_TYPE=x11
window=$(wait_for_window "$APP_TITLE")
before=$(managed_windows)
xclient xdotool mousemove --window "$window" 44 168 click 1
# (A window manager may list the form itself only after it has shown it.)
new_window() { managed_windows | grep -vxF "$before" | grep -vx "$window"; }
poll 5 new_window >/dev/null || fail "clicking Accept opened no window"
box=$(new_window)
transient=$(xclient xprop -id "$box" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*$' || true)
[[ -n "$transient" && $((transient)) == "$window" ]] ||
  fail "the credit box is transient for ${transient:-nothing}, not for the form $(printf 0x%x "$window")"

# Once the box has the focus it lies on top: where OK is in it.
poll 5 other_window_has_focus "$window" || fail "the credit box did not take the keyboard focus"
snapshot "$box" "$e2e_dir/box.png"
read -r ok_x ok_y <<<"$(ok_button_centre "$e2e_dir/box.png")"
"$CONVERT" "$e2e_dir/box.png" -crop "9x9+$((ok_x - 4))+$((ok_y - 4))" +repage "$e2e_dir/box-ok.png"
xclient xdotool windowmove "$box" $((covered_column - ok_x)) $((covered_row - ok_y))
box_has_ok_at_covered_place() { [[ $(window_position "$box") == "$((covered_column - ok_x)) $((covered_row - ok_y))" ]]; }
poll 5 box_has_ok_at_covered_place ||
  fail "$wm did not move the box to ($((covered_column - ok_x)) $((covered_row - ok_y))) but to ($(window_position "$box"))"

position=$(window_position "$window")
for tick in $(seq $ticks); do
  position=$(wait_for_jump "$window" "$position" 4) || fail "the form stopped jumping while the box was open"
  read -r column row <<<"$position"
  ((column <= 120 && row <= 125)) || fail "tick $tick put the form at ($position), not over ($covered_column $covered_row)"
  poll 2 screen_shows_ok ||
    fail "after tick $tick, with the form at ($position), the form covers the box's OK at ($covered_column $covered_row) on $wm"
  echo "tick $tick: the form at ($position), under the box's OK"
done

xclient xdotool mousemove "$covered_column" "$covered_row" click 1
wait_for_exit 5
((app_status == 0)) || fail "OK, clicked where the form lies under it, ended the program with $app_status, not 0"
echo "PASS: $wm"
