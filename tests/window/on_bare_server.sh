#!/usr/bin/env bash
# Runs a command on a private Xvfb with no window manager, inside a private session bus: for
# tests that play the window manager themselves. Passes the command's exit status on.
usage="usage: on_bare_server.sh WIDTHxHEIGHT COMMAND [ARG...]"
size=${1:?$usage}
[[ $# -ge 2 ]] || { echo "$usage" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/install-deps test)"
require_tools xprop dbus-run-session
begin_run
start_xvfb "$size"
poll 10 xclient xprop -root -len 0 _NET_SUPPORTED >/dev/null 2>&1 ||
  fail "Xvfb on $DISPLAY does not answer ($(server_state)): $(tail -3 "$e2e_dir/xvfb.log")"
status=0
"${tagged[@]}" env -u WAYLAND_DISPLAY dbus-run-session -- "${@:2}" || status=$?
exit "$status"
