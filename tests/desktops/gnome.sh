# shellcheck shell=bash
# Helpers for the tests under GNOME's compositor, sourced by each test script on top of the
# end-to-end helpers: mutter, headless, in its own session bus and home, serves Wayland and
# XWayland as a GNOME session does; a test reads its displays from its own mutter's log, so
# tests run side by side.
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# shellcheck disable=SC2034 # read by the test scripts
readonly RETURN_KEY=0xff0d # the X keysym of Return

mutter_bus=
wayland_display=

# start_gnome WIDTHxHEIGHT...: mutter with a virtual monitor of each size; exports DISPLAY and
# XAUTHORITY for its XWayland, sets wayland_display (the socket's name in XDG_RUNTIME_DIR) and
# mutter_bus (the address of the session bus it serves its settings on).
start_gnome() {
  local monitor tool args=()
  for tool in mutter Xwayland; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps test)"
  done
  require_tools dbus-run-session gdbus xprop
  begin_run
  for monitor; do args+=(--virtual-monitor "$monitor"); done
  mkdir "$e2e_dir/home"
  # Its own home: no monitor layout or setting of the caller's reaches it. The shell before it
  # tells its pid (the exec keeps it) and the bus's address.
  # shellcheck disable=SC2016 # expanded by that shell
  "${tagged[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME \
    -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$e2e_dir/home" dbus-run-session -- \
    sh -c 'echo "$$ $DBUS_SESSION_BUS_ADDRESS" >"$0.new" && mv "$0.new" "$0" &&
           exec mutter --wayland --headless "$@"' "$e2e_dir/gnome" "${args[@]}" \
    >"$e2e_dir/mutter.log" 2>&1 &
  poll "$STARTUP_SECONDS" test -s "$e2e_dir/gnome" ||
    fail "mutter's session did not start: $(mutter_log_tail)"
  read -r compositor_pid mutter_bus <"$e2e_dir/gnome"

  if ! poll "$STARTUP_SECONDS" mutter_ready_or_ended || ! mutter_ready; then
    fail "mutter did not start: $(mutter_log_tail)"
  fi
  DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\),.*/\1/p' "$e2e_dir/mutter.log")
  wayland_display=$(sed -n "s/.*Using Wayland display name '\(.*\)'.*/\1/p" "$e2e_dir/mutter.log")
  XAUTHORITY=$(echo "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*)
  export DISPLAY XAUTHORITY
  # XWayland may start only when the first X client calls.
  poll "$STARTUP_SECONDS" xclient xprop -root -len 0 _NET_SUPPORTED >/dev/null 2>&1 ||
    fail "mutter's XWayland on $DISPLAY does not answer: $(mutter_log_tail)"
}

# start_app_in_gnome [NAME=VALUE...]: the program with the variables GNOME's session gives it
# (DISPLAY and XAUTHORITY are exported already), and the given ones.
start_app_in_gnome() {
  start_app WAYLAND_DISPLAY="$wayland_display" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME "$@"
}

mutter_ready() {
  grep -q 'Using public X11 display :' "$e2e_dir/mutter.log" &&
    grep -q 'Using Wayland display name' "$e2e_dir/mutter.log" &&
    compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" >/dev/null
}

mutter_log_tail() { grep -v 'dbus-daemon\[' "$e2e_dir/mutter.log" | tail -3 | grep . || echo "(its log is empty)"; }

mutter_ready_or_ended() { mutter_ready || ! kill -0 "$compositor_pid" 2>/dev/null; }

# mutter_call INTERFACE METHOD ARG...: calls one of mutter's own D-Bus services, such as
# DisplayConfig, as GNOME's settings do; prints the reply.
mutter_call() {
  xclient "${tagged[@]}" env DBUS_SESSION_BUS_ADDRESS="$mutter_bus" gdbus call --session \
    --dest "org.gnome.Mutter.$1" --object-path "/org/gnome/Mutter/$1" --method "org.gnome.Mutter.$1.$2" "${@:3}"
}

# press_keys KEYSYM...: types the keys into the window that has the keyboard focus, through
# mutter's remote desktop service: on native Wayland no client can send another one input.
press_keys() {
  /usr/bin/python3 -c 'from gi.repository import Gio' 2>/dev/null || fail "python3-gi is missing: run scripts/install-deps test"
  xclient "${tagged[@]}" env DBUS_SESSION_BUS_ADDRESS="$mutter_bus" /usr/bin/python3 \
    "$(dirname "${BASH_SOURCE[0]}")/press_keys.py" "$@" || fail "mutter's remote desktop did not take the keys $*"
}

# start_two_monitors left|right: start_gnome with two monitors side by side, a 1024 x 768
# primary on that side and an 800 x 600 one, as GNOME's display settings would arrange them;
# sets primary and other (their sizes) and primary_x (the primary's left edge). GNOME's
# compositor is the X server here that can put the primary on the right: Xvfb's Xinerama lays
# its screens over each other at 0,0, and Xephyr's has the primary always leftmost.
start_two_monitors() {
  local other_x
  primary=1024x768 other=800x600
  case $1 in
    left) primary_x=0 other_x=1024 ;;
    right) primary_x=800 other_x=0 ;;
    *) fail "start_two_monitors: no side $1" ;;
  esac
  start_gnome "$other" "$primary"
  require_tools xrandr
  arrange_monitors "$primary_x" "$other_x"
  poll 10 primary_in_place || fail "XWayland does not show the primary on the $1: $(xrandr --listmonitors)"
}

# arrange_monitors PRIMARY_X OTHER_X: the monitors' left edges, through mutter's display
# settings.
arrange_monitors() {
  local state serial monitors primary_monitor other_monitor
  state=$(mutter_call DisplayConfig GetCurrentState) || fail "mutter's display settings do not answer"
  serial=$(sed -n 's/^(uint32 \([0-9]*\),.*/\1/p' <<<"$state")
  # Each virtual monitor has one mode, named after its size: "connector mode" a line.
  monitors=$(grep -o "(('[^']*', [^]]*\[('[^']*'" <<<"$state" | sed "s/^(('\([^']*\)'.*\[('\([^']*\)'$/\1 \2/")
  primary_monitor=$(grep " $primary@" <<<"$monitors") || fail "mutter has no $primary monitor: $state"
  other_monitor=$(grep " $other@" <<<"$monitors") || fail "mutter has no $other monitor: $state"
  # Temporary (1): the settings of the session, not of the user.
  mutter_call DisplayConfig ApplyMonitorsConfig "$serial" 1 \
    "[($2, 0, 1.0, 0, false, [('${other_monitor% *}', '${other_monitor#* }', {})]),
      ($1, 0, 1.0, 0, true, [('${primary_monitor% *}', '${primary_monitor#* }', {})])]" \
    '{}' >/dev/null || fail "mutter did not take the monitor layout"
}

# The layout as X clients see it: the primary marked "*", WIDTH/mm x HEIGHT/mm + X + Y.
primary_in_place() {
  xclient xrandr --listmonitors | grep -q "^ *[0-9]*: +\*[^ ]* ${primary%x*}/[0-9]*x${primary#*x}/[0-9]*+$primary_x+0 "
}
