# shellcheck shell=bash
# Helpers for the tests under sway, sourced by each test script on top of the end-to-end
# helpers: sway, headless, with XWayland, in its own session bus, home and runtime directory,
# picking its own displays, so tests run side by side. sway refuses to run as root: it runs as
# nobody, and lets root's clients onto its XWayland.
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

readonly SWAY_USER=nobody SWAY_GROUP=nogroup
sway_dir= # the folder of the sway started last
wayland_display= # the Wayland socket's path
sway_socket=     # its IPC socket, the SWAYSOCK it gives its clients

# start_sway WIDTHxHEIGHT [X Y]: sway on one headless output of that size, at X,Y (default
# 0,0) of its layout; exports DISPLAY for its XWayland, sets wayland_display and sway_socket.
start_sway() {
  local tool
  for tool in sway Xwayland; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps test)"
  done
  require_tools setpriv dbus-run-session xhost swaymsg xprop
  begin_run
  # sway's user reaches its own folders through the test's, and nothing else in it.
  chmod 711 "$e2e_dir"
  # The last command of the configuration runs once XWayland is up: it lets root's clients in.
  launch_sway "$e2e_dir/sway" 'xwayland force' "output HEADLESS-1 resolution $1 position ${2:-0} ${3:-0}" \
    'exec xhost +si:localuser:root >/dev/null &&'
  read -r DISPLAY wayland_display sway_socket <"$sway_dir/displays"
  wayland_display=$sway_dir/runtime/$wayland_display
  export DISPLAY
}

# start_second_sway: another sway, without XWayland, beside the first; sets sway_socket to its
# IPC socket.
start_second_sway() {
  launch_sway "$e2e_dir/second-sway" 'xwayland disable' 'exec'
  read -r _ _ sway_socket <"$sway_dir/displays"
}

# launch_sway DIR CONFIG-LINE... EXEC: sway as its user, with its home, runtime directory and
# configuration in DIR; the configuration's lines, then EXEC followed by the command that
# tells the displays (in DIR/displays: X11, "-" without XWayland, Wayland, IPC); adds its pid
# to compositor_pid.
launch_sway() {
  local pid
  sway_dir=$1
  mkdir -m 700 "$sway_dir" "$sway_dir/runtime" "$sway_dir/home"
  # shellcheck disable=SC2016 # expanded by sway's shell
  printf '%s\n' "${@:2:$#-2}" \
    "${*: -1} echo \"\${DISPLAY:--} \$WAYLAND_DISPLAY \$SWAYSOCK\" >$sway_dir/displays.new && mv $sway_dir/displays.new $sway_dir/displays" \
    >"$sway_dir/config"
  chown -R "$SWAY_USER:$SWAY_GROUP" "$sway_dir"
  # shellcheck disable=SC2016 # expanded by that shell
  "${tagged[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u SWAYSOCK \
    -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$sway_dir/home" \
    XDG_RUNTIME_DIR="$sway_dir/runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman setpriv --reuid="$SWAY_USER" --regid="$SWAY_GROUP" --clear-groups -- \
    dbus-run-session -- sh -c 'echo $$ >"$0" && exec sway -c "$1"' "$sway_dir/pid" "$sway_dir/config" \
    >"$sway_dir/sway.log" 2>&1 &
  poll "$STARTUP_SECONDS" test -s "$sway_dir/pid" || fail "sway's session did not start: $(sway_log_tail)"
  read -r pid <"$sway_dir/pid"
  compositor_pid="${compositor_pid:+$compositor_pid }$pid"
  poll "$STARTUP_SECONDS" sway_ready_or_ended "$pid" || true
  [[ -s "$sway_dir/displays" ]] || fail "sway did not start: $(sway_log_tail)"
}

sway_ready_or_ended() { [[ -s "$sway_dir/displays" ]] || ! kill -0 "$1" 2>/dev/null; }

sway_log_tail() { grep -v 'dbus-daemon\[' "$sway_dir/sway.log" | tail -3 | grep . || echo "(its log is empty)"; }

# start_app_in_sway [NAME=VALUE...]: the program with the variables sway gives its clients, and
# the given ones.
start_app_in_sway() {
  start_app WAYLAND_DISPLAY="$wayland_display" SWAYSOCK="$sway_socket" XDG_SESSION_TYPE=wayland \
    XDG_CURRENT_DESKTOP=sway "$@"
}

swaymsg_() { xclient swaymsg --socket "$sway_socket" "$@"; }

# sway_view ID: sway's own view of the X11 window ID, from its tree:
# "TYPE BORDER X Y WIDTH HEIGHT" (the container's place in sway's layout coordinates).
sway_view() {
  swaymsg_ -r -t get_tree | /usr/bin/python3 -c '
import json, sys
def find(node):
    if node.get("window") == int(sys.argv[1]):
        r = node["rect"]
        return " ".join(str(v) for v in (node["type"], node["border"], r["x"], r["y"], r["width"], r["height"]))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find(child)
        if found:
            return found
print(find(json.load(sys.stdin)) or "")' "$(($1))"
}

# sway_position ID: "X Y" of the window in sway's tree.
sway_position() { sway_view "$1" | awk 'NF {print $3, $4}'; }

# sway_output: "X Y WIDTH HEIGHT" of the one output.
sway_output() {
  swaymsg_ -r -t get_outputs | /usr/bin/python3 -c '
import json, sys
r = json.load(sys.stdin)[0]["rect"]
print(r["x"], r["y"], r["width"], r["height"])'
}
