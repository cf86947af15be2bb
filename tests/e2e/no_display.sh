#!/usr/bin/env bash
# Without a display to show the window on, the program says so in one line on stderr and exits
# with 1, never with Qt's abort and its core dump, even where core dumps are allowed. CASE is how
# the display is missing:
#   unset       DISPLAY and WAYLAND_DISPLAY are not set
#   empty       DISPLAY is set but empty
#   no-server   DISPLAY names a display no X server serves
#   no-servers  that, and WAYLAND_DISPLAY names a socket that is not there, in a session with a
#               runtime directory: the X11 and the Wayland platform are both tried, and both fail
#   option      DISPLAY unset, and Qt's own -display names a display no X server serves
#   platform    DISPLAY unset, and Qt's own -platform asks for X11: it is tried, and fails
# The line names the displays tried, as the user named them, and nothing the user did not set.
usage="usage: no_display.sh PATH-TO-apology-generator unset|empty|no-server|no-servers|option|platform"
APP=${1:?$usage}
case_name=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

free_display() {
  local n=55
  while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
  echo ":$n"
}

out=$(mktemp -d "${TMPDIR:-/tmp}/apology-e2e.XXXXXX")
trap 'rm -rf "$out"' EXIT
mkdir -m 700 "$out/runtime"

# As on a headless machine or in CI: no session, so no XDG_RUNTIME_DIR either, unless the case
# gives one.
no_display="apology-generator: no display: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)"
cannot="apology-generator: cannot connect to a display"
args=()
case $case_name in
  unset) display=(-u DISPLAY) message=$no_display ;;
  empty) display=(DISPLAY=) message=$no_display ;;
  no-server)
    x=$(free_display)
    display=("DISPLAY=$x") message="$cannot (tried X11 at DISPLAY='$x')"
    ;;
  no-servers)
    x=$(free_display)
    display=("DISPLAY=$x" WAYLAND_DISPLAY=nonexistent-0 "XDG_RUNTIME_DIR=$out/runtime")
    message="$cannot (tried X11 at DISPLAY='$x', Wayland at WAYLAND_DISPLAY='nonexistent-0')"
    ;;
  option)
    x=$(free_display)
    display=(-u DISPLAY) args=(-display "$x") message="$cannot (tried X11 at -display '$x')"
    ;;
  platform)
    display=(-u DISPLAY) args=(-platform xcb)
    message="$cannot (tried X11 with no DISPLAY set, as -platform 'xcb' asks)"
    ;;
  *) fail "$usage" ;;
esac

status=0
(cd "$out" && ulimit -c unlimited &&
  exec timeout 20 "${plain_session[@]}" -u XDG_RUNTIME_DIR "${display[@]}" "$APP" "${args[@]}") \
  >"$out/stdout" 2>"$out/stderr" </dev/null || status=$?

((status != 124)) || fail "the program was still running after 20 s without a display"
((status <= 128)) || fail "the program died of signal $((status - 128)): $(head -3 "$out/stderr")"
((status == 1)) || fail "the program exited with $status, not 1"
lines=$(wc -l <"$out/stderr")
((lines == 1)) || fail "the program wrote $lines lines on stderr, not one: $(head -5 "$out/stderr")"
[[ $(<"$out/stderr") == "$message" ]] || fail "the program says '$(<"$out/stderr")', not '$message'"
[[ -z "$(find "$out" -name 'core*')" ]] || fail "the program left a core dump"
echo "PASS: $(cat "$out/stderr")"
