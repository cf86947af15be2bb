#!/usr/bin/env bash
# Without a display to show the window on, the program says so in one line on stderr and exits
# with 1, never with Qt's abort and its core dump, even where core dumps are allowed. CASE is how
# the display is missing:
#   unset       DISPLAY and WAYLAND_DISPLAY are not set
#   empty       DISPLAY is set but empty
#   no-server   DISPLAY names a display no X server serves
#   no-servers  that, and WAYLAND_DISPLAY names a socket that is not there, in a session with a
#               runtime directory: the X11 and the Wayland platform are both tried, and both fail
usage="usage: no_display.sh PATH-TO-apology-generator unset|empty|no-server|no-servers"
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
case $case_name in
  unset) display=(-u DISPLAY) ;;
  empty) display=(DISPLAY=) ;;
  no-server) display=("DISPLAY=$(free_display)") ;;
  no-servers)
    display=("DISPLAY=$(free_display)" WAYLAND_DISPLAY=nonexistent-0 "XDG_RUNTIME_DIR=$out/runtime")
    ;;
  *) fail "$usage" ;;
esac

status=0
(cd "$out" && ulimit -c unlimited && exec timeout 20 "${plain_session[@]}" -u XDG_RUNTIME_DIR "${display[@]}" "$APP") \
  >"$out/stdout" 2>"$out/stderr" </dev/null || status=$?

((status != 124)) || fail "the program was still running after 20 s without a display"
((status <= 128)) || fail "the program died of signal $((status - 128)): $(head -3 "$out/stderr")"
((status == 1)) || fail "the program exited with $status, not 1"
lines=$(wc -l <"$out/stderr")
((lines == 1)) || fail "the program wrote $lines lines on stderr, not one: $(head -5 "$out/stderr")"
grep -qi display "$out/stderr" || fail "the program's message does not say the display is missing: $(cat "$out/stderr")"
[[ -z "$(find "$out" -name 'core*')" ]] || fail "the program left a core dump"
echo "PASS: $(cat "$out/stderr")"
