# shellcheck shell=bash
# Helpers for the tests under the window managers of Xfce and KDE Plasma and GNOME on X11, each
# on its own Xvfb, and KDE Plasma's Wayland compositor with its XWayland; sourced by each test
# script on top of the end-to-end helpers. Each runs in its own session bus and home and picks
# its own display, so tests run side by side.
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

readonly QDBUS=/usr/lib/qt6/bin/qdbus # qdbus-qt6; /usr/bin/qdbus may be Qt 5's chooser
kwin_bus= # the session bus kwin_wayland serves its scripting on

# in_own_session LOG [--config-file=FILE] COMMAND...: COMMAND in a session bus and home of its
# own, in the background, sets compositor_pid to COMMAND's own pid: stopped itself, it takes its
# bus along (a stopped dbus-run-session would leave the bus behind). Records the bus's address
# in $e2e_dir/session.
in_own_session() {
  local log=$1 bus=()
  shift
  [[ $1 != --config-file=* ]] || {
    bus=("$1")
    shift
  }
  mkdir -p "$e2e_dir/home"
  # shellcheck disable=SC2016 # expanded by that shell
  "${tagged[@]}" env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME \
    -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$e2e_dir/home" dbus-run-session "${bus[@]}" -- \
    sh -c 'echo "$$ $DBUS_SESSION_BUS_ADDRESS" >"$0.new" && mv "$0.new" "$0" && exec "$@"' \
    "$e2e_dir/session" "$@" >"$log" 2>&1 &
  poll "$STARTUP_SECONDS" test -s "$e2e_dir/session" ||
    fail "the session bus for $1 did not start: $(log_tail "$log")"
  read -r compositor_pid _ <"$e2e_dir/session"
}

log_tail() { grep -v 'dbus-daemon\[' "$1" | tail -3 | grep . || echo "(its log is empty)"; }

# start_window_manager WM [WxH]: a fresh Xvfb of that size (1024 x 768 unless given) managed by
# WM (xfwm4, kwin_x11, mutter or herbstluftwm), with the options a desktop session starts it
# with; exports DISPLAY.
start_window_manager() {
  local command
  case $1 in
    xfwm4) command=(xfwm4 --compositor=off --sm-client-disable) ;;
    # KWin draws no border at all without its Breeze style: "no frame" would then prove nothing.
    # Without compositing the screen shows what is stacked on top.
    kwin_x11)
      [[ $(dpkg-query -W -f='${db:Status-Status}' kwin-style-breeze 2>/dev/null) == installed ]] ||
        skip "kwin-style-breeze is not installed (scripts/install-deps test)"
      command=(env KWIN_COMPOSE=N kwin_x11 --replace)
      ;;
    mutter) command=(mutter --x11 --replace --sm-disable) ;;
    # Its stock autostart, which floats windows of a fixed size, as the window's.
    herbstluftwm) command=(herbstluftwm) ;;
    *) fail "unknown window manager $1" ;;
  esac
  command -v "$1" >/dev/null || skip "$1 is not installed (scripts/install-deps test)"
  require_tools Xvfb dbus-run-session xprop
  begin_run
  start_xvfb "${2:-1024x768}"
  # kwin_x11 starts a helper on the bus (KDE's splash screen's stand-in) that outlives the
  # bus by many seconds: its bus starts no services.
  [[ $1 != kwin_x11 ]] || {
    session_bus_without_services >"$e2e_dir/bus.conf"
    command=(--config-file="$e2e_dir/bus.conf" "${command[@]}")
  }
  in_own_session "$e2e_dir/wm.log" "${command[@]}"
  poll "$STARTUP_SECONDS" window_manager_ready ||
    fail "$1 did not start on $DISPLAY: $(log_tail "$e2e_dir/wm.log")"
  # herbstluftwm reads its rules from the autostart it runs once it manages the screen.
  [[ $1 != herbstluftwm ]] || poll "$STARTUP_SECONDS" herbstluftwm_rules_read ||
    fail "herbstluftwm's autostart set no rules on $DISPLAY: $(log_tail "$e2e_dir/wm.log")"
}

herbstluftwm_rules_read() { xclient herbstclient list_rules 2>/dev/null | grep -q fixedsize; }

session_bus_without_services() {
  cat <<'EOF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
}

window_manager_ready() {
  kill -0 "$compositor_pid" 2>/dev/null && xclient xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# start_kwin_wayland: KDE Plasma's compositor on a virtual 1024 x 768 output, with XWayland;
# exports DISPLAY, sets wayland_display and kwin_bus.
start_kwin_wayland() {
  local kwin
  kwin=$(command -v kwin_wayland) || skip "kwin_wayland is not installed (scripts/install-deps test)"
  command -v Xwayland >/dev/null || skip "Xwayland is not installed (scripts/install-deps test)"
  require_tools dbus-run-session "$QDBUS" xprop
  begin_run
  # kwin_wayland carries a file capability this container cannot grant, so it would not start;
  # a copy carries none. KWin uses its own Qt platform only under its own name.
  mkdir "$e2e_dir/kwin"
  cp "$kwin" "$e2e_dir/kwin/kwin_wayland"
  # It picks a free X display itself and starts the program it is given once XWayland is up:
  # that one tells the displays.
  # shellcheck disable=SC2016 # expanded by that shell
  printf '#!/bin/sh\necho "$DISPLAY $WAYLAND_DISPLAY" >"%s.new" && mv "%s.new" "%s"\n' \
    "$e2e_dir/displays" "$e2e_dir/displays" "$e2e_dir/displays" >"$e2e_dir/kwin/tell-displays"
  chmod +x "$e2e_dir/kwin/tell-displays"
  in_own_session "$e2e_dir/kwin.log" env -u DISPLAY QT_LOGGING_RULES=kwin_scripting=true \
    "$e2e_dir/kwin/kwin_wayland" --virtual --xwayland --width 1024 --height 768 \
    --socket "apology-$e2e_tag" --no-lockscreen --no-global-shortcuts --no-kactivities \
    "$e2e_dir/kwin/tell-displays"
  read -r _ kwin_bus <"$e2e_dir/session"
  poll "$STARTUP_SECONDS" kwin_ready_or_ended || true
  [[ -s "$e2e_dir/displays" ]] || fail "kwin_wayland did not start: $(log_tail "$e2e_dir/kwin.log")"
  # shellcheck disable=SC2034 # read by the test scripts
  read -r DISPLAY wayland_display <"$e2e_dir/displays"
  export DISPLAY
  poll "$STARTUP_SECONDS" xclient xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 ||
    fail "kwin_wayland's XWayland on $DISPLAY does not answer: $(log_tail "$e2e_dir/kwin.log")"
}

kwin_ready_or_ended() { [[ -s "$e2e_dir/displays" ]] || ! kill -0 "$compositor_pid" 2>/dev/null; }

# kwin_windows: KWin's own view of each window it manages, one a line:
# "X11-ID noBorder=BOOL keepAbove=BOOL X,Y,WIDTH,HEIGHT" (the frame's geometry).
kwin_windows() {
  local script=$e2e_dir/kwin/windows.js name number
  name=windows-$(now_ms)
  cat >"$script" <<EOF
for (const window of workspace.clientList()) {
  const frame = window.frameGeometry;
  print("$name " + window.windowId + " noBorder=" + window.noBorder + " keepAbove=" +
        window.keepAbove + " " + [frame.x, frame.y, frame.width, frame.height].join(","));
}
print("$name done");
EOF
  number=$(kwin_call /Scripting org.kde.kwin.Scripting.loadScript "$script" "$name") ||
    fail "KWin did not load a script: $number"
  kwin_call "/$number" org.kde.kwin.Script.run >/dev/null || fail "KWin did not run its script"
  poll 5 grep -q "$name done" "$e2e_dir/kwin.log" || fail "KWin's script printed nothing"
  kwin_call /Scripting org.kde.kwin.Scripting.unloadScript "$name" >/dev/null || true
  sed -n "s/^js: $name \([0-9].*\)/\1/p" "$e2e_dir/kwin.log"
}

kwin_call() {
  xclient "${tagged[@]}" env DBUS_SESSION_BUS_ADDRESS="$kwin_bus" "$QDBUS" org.kde.KWin "$@"
}
