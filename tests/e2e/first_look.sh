# shellcheck shell=bash
# shellcheck disable=SC2154 # window, start_position, e2e_dir and tagged: lib.sh and start_captured
# The window as the desktop first sees it, checked from outside for either window (Qt's, or the
# Win32 one under Wine): one window, undecorated and above the others, 177 x 248 at (780, 122),
# the portrait over a yellow label that reads "SORRY!" until the first tick, the Accept button
# over the portrait, and an icon for the desktop to show. Sourced after lib.sh.

# check_first_look: checks $window, which started at $start_position, and its first snapshot,
# $e2e_dir/start.png (start_captured sets all three).
readonly ACCEPT_FACE=61x21+14+158 # inside the button's 73 x 33 at (8, 152), clear of its edges

check_first_look() {
  [[ "$start_position" == "780 122" ]] || fail "the window starts at ($start_position), not at (780 122)"
  size=$(window_size "$window")
  [[ "$size" == "177 248" ]] || fail "the client area is $size, not 177 248"

  [[ $(managed_windows | wc -l) -eq 1 ]] || fail "the program shows more than one window: $(managed_windows)"

  extents=$(window_property "$window" _NET_FRAME_EXTENTS)
  [[ "$extents" == "0, 0, 0, 0" ]] || fail "openbox frames the window with extents '$extents'"
  # _MOTIF_WM_HINTS: flags, functions, decorations, ...; flag 2 says the decorations field counts.
  motif=$(window_property "$window" _MOTIF_WM_HINTS)
  read -r flags _ decorations _ <<<"${motif//,/}"
  if ! ((${flags:-0} & 2)) || [[ "$decorations" != 0x0 ]]; then
    fail "the window does not ask for no decorations: _MOTIF_WM_HINTS '$motif'"
  fi
  grep -qw _NET_WM_STATE_ABOVE <<<"$(window_property "$window" _NET_WM_STATE)" ||
    fail "the window is not kept above others: _NET_WM_STATE '$(window_property "$window" _NET_WM_STATE)'"
  [[ -n "$(xclient xprop -id "$window" -notype 32c _NET_WM_ICON | sed -n 's/^_NET_WM_ICON = //p')" ]] ||
    fail "the window gives the desktop no icon"

  start=$e2e_dir/start.png
  [[ $(pixel_at "$start" 170 240) == 255,255,0 ]] ||
    fail "the label's lower right corner is $(pixel_at "$start" 170 240), not yellow"
  [[ $(dominant_colour "$start" "$LABEL_AREA") == 255,255,0 ]] ||
    fail "the label is mostly $(dominant_colour "$start" "$LABEL_AREA"), not yellow"
  [[ $(region_colours "$start" 77x1+100+192) == 255,255,0 ]] ||
    fail "the picture's last row shows through the label: the label is not drawn over it"
  colours=$("$CONVERT" "$start" -crop 177x150+0+0 -format %k info:)
  ((colours >= 4)) || fail "the picture area is a flat fill of $colours colour(s): no portrait"

  # "SORRY!" is one short word at the top left of the label: its ink is one line, about 40 px wide.
  ink=$(ink_box "$start" "$LABEL_AREA")
  [[ -n "$ink" ]] || fail "the label shows no text"
  IFS='x+' read -r ink_width ink_height ink_x ink_y <<<"$ink"
  ((ink_x <= 4 && ink_y <= 6 && ink_height <= 16 && ink_width >= 25 && ink_width <= 70)) ||
    fail "the label's text covers $ink of the label: not the one short word \"SORRY!\" at its top left"

  # Accept, over the portrait's lower left: inside its edges, a light face with a dark caption.
  local face red green blue
  face=$(dominant_colour "$start" "$ACCEPT_FACE")
  IFS=, read -r red green blue <<<"$face"
  ((red >= 200 && green >= 200 && blue >= 200)) ||
    fail "the Accept button's face is mostly $face, not a light button's"
  [[ -n "$(ink_box "$start" "$ACCEPT_FACE")" ]] || fail "the Accept button shows no caption"

  # An ordinary window raised over the whole screen must stay below it.
  "${tagged[@]}" xlogo -geometry 1024x768+0+0 >/dev/null 2>&1 &
  poll 10 window_titled xlogo >/dev/null || fail "xlogo did not appear"
  other=$(window_titled xlogo)
  xclient xdotool windowactivate --sync "$other" || fail "xlogo could not be activated"
  stack=$(managed_windows)
  [[ $(grep -nx "$window" <<<"$stack" | cut -d: -f1) -gt $(grep -nx "$other" <<<"$stack" | cut -d: -f1) ]] ||
    fail "an activated ordinary window stacks above the program's window"
  snapshot "$window" "$e2e_dir/covered.png"
  [[ $(pixel_at "$e2e_dir/covered.png" 170 240) == 255,255,0 ]] ||
    fail "under an activated ordinary window the label is not visible"
}
