#!/usr/bin/env bash
# Runs a command on GNOME's compositor (headless mutter, through its XWayland) with two
# monitors side by side, the primary on the SIDE given, inside a private session bus. Passes
# the command's exit status on; skips (77) where mutter is not installed, fails where it does
# not start.
usage="usage: on_two_monitors.sh left|right COMMAND [ARG...]"
side=${1:?$usage}
[[ $# -ge 2 ]] || { echo "$usage" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=../desktops/gnome.sh
source "$(dirname "$0")/../desktops/gnome.sh"

start_two_monitors "$side"
status=0
"${tagged[@]}" env -u WAYLAND_DISPLAY dbus-run-session -- "${@:2}" || status=$?
exit "$status"
