#!/usr/bin/env bash
# The window on the desktops people use, through X11: Xfce's xfwm4, KDE Plasma's kwin_x11,
# GNOME's mutter and herbstluftwm on Xvfb, and KDE Plasma's kwin_wayland with XWayland. On each
# it has no frame where the window manager frames an ordinary window (herbstluftwm frames every
# window), stays above an ordinary window raised over it, lands at every tick where the core
# puts it for that tick's clock reading, and Accept, then OK, ends it with 0; it says nothing
# on stderr.
usage="usage: x11_desktops.sh PATH-TO-apology-generator PATH-TO-apology xfwm4|kwin_x11|mutter|herbstluftwm|kwin_wayland"
APP=${1:?$usage}
APOLOGY=${2:?$usage}
desktop=${3:?$usage}
# shellcheck source-path=SCRIPTDIR source=window_managers.sh
source "$(dirname "$0")/window_managers.sh"

readonly screen_size=1024x768 ticks=3

# top_level ID: the window that holds ID among the root's children: its frame, where it has one.
top_level() {
  local id=$1 parent
  while parent=$(xclient xwininfo -id "$id" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
    ! xclient xwininfo -id "$parent" | grep -q '(the root window)'; do
    id=$parent
  done
  echo "$id"
}

# frame_size ID: "WIDTH HEIGHT" of what the window manager puts on the screen for ID.
frame_size() {
  if [[ $desktop == kwin_wayland ]]; then
    # XWayland's windows carry no frame of their own: KWin draws it on the Wayland side.
    kwin_windows | awk -v id=$(($1)) '$1 == id {split($4, g, ","); print g[3], g[4]}'
  else
    window_size "$(top_level "$1")"
  fi
}

case $desktop in
  kwin_wayland)
    start_kwin_wayland
    app_session=(WAYLAND_DISPLAY="$wayland_display" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE)
    ;;
  xfwm4 | kwin_x11 | mutter | herbstluftwm)
    start_window_manager "$desktop"
    app_session=(XDG_SESSION_TYPE=x11)
    ;;
  *) fail "$usage" ;;
esac
start_app "${app_session[@]}"
window=$(wait_for_window "$APP_TITLE")

# An ordinary window, raised over the whole screen, framed as the desktop frames windows.
"${tagged[@]}" xlogo -geometry ${screen_size}+0+0 >/dev/null 2>&1 &
poll 10 window_titled xlogo >/dev/null || fail "xlogo did not appear"
other=$(window_titled xlogo)
xclient xdotool windowactivate --sync "$other" >/dev/null 2>&1 || xclient xdotool windowraise "$other"
framed() { [[ $(frame_size "$1") != "$(window_size "$1")" ]]; }
poll 5 framed "$other" ||
  fail "$desktop draws no frame around an ordinary window ($(frame_size "$other")): no frame proves nothing"
# herbstluftwm reads no hint that leaves a window without its frame.
if [[ $desktop != herbstluftwm ]]; then
  [[ $(frame_size "$window") == "177 248" ]] || fail "$desktop frames the window: $(frame_size "$window") on the screen"
  extents=$(window_property "$window" _NET_FRAME_EXTENTS)
  [[ -z "$extents" || "$extents" == "0, 0, 0, 0" ]] || fail "$desktop gives the window frame extents $extents"
fi

# The window manager may restack a moment after it has raised the other window.
stacked_above_other() {
  local stack
  stack=$(managed_windows)
  (($(grep -nx "$((window))" <<<"$stack" | cut -d: -f1) > $(grep -nx "$((other))" <<<"$stack" | cut -d: -f1)))
}
poll 5 stacked_above_other || fail "an ordinary window raised over the program's window stacks above it"
if [[ $desktop == kwin_wayland ]]; then
  kwin_windows | grep -q "^$((window)) .*keepAbove=true" || fail "KWin does not keep the window above: $(kwin_windows)"
else
  # The screen itself, where the label is, shows the label's yellow.
  read -r column row <<<"$(window_position "$window")"
  snapshot root "$e2e_dir/screen.png"
  [[ $(pixel_at "$e2e_dir/screen.png" $((column + 170)) $((row + 240))) == 255,255,0 ]] ||
    fail "under a raised ordinary window the screen does not show the label at ($column $row)"
fi

position=$(window_position "$window")
for tick in $(seq $ticks); do
  next_tick "$tick" $screen_size window_position "$window"
  echo "tick $tick: ($position), as the core puts it at $reading"
done

# It moved as asked, and was answered: nothing to say.
[[ -z "$(app_stderr)" ]] || fail "on $desktop the program wrote on stderr: $(app_stderr | head -3)"

# Accept right after a tick, while the window stays put for 2.5 s.
accept_then_ok "$window"
echo "PASS: $desktop"
