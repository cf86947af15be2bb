# shellcheck shell=bash
# The accessibility bus of the session in DBUS_SESSION_BUS_ADDRESS, and the tests' AT-SPI client;
# sourced by lib.sh and by the benchmarks, after tests/e2e/lib.sh (fail, xclient).

# pyatspi is installed for Debian's own Python, not for one that may come first on PATH.
# shellcheck disable=SC2034 # read by lib.sh and the benchmarks
readonly PYTHON=/usr/bin/python3
ATSPI_CLIENT=$(dirname "${BASH_SOURCE[0]}")/atspi.py
# shellcheck disable=SC2034 # read by lib.sh and the benchmarks
readonly ATSPI_CLIENT

# a11y_call METHOD ARG...: a call to the accessibility bus's launcher, which D-Bus starts on
# the first call.
a11y_call() {
  xclient dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@" 2>/dev/null
}

# accessibility_status NAME true|false: sets IsEnabled or ScreenReaderEnabled, which programs
# read as they start and follow while they run.
accessibility_status() {
  a11y_call org.freedesktop.DBus.Properties.Set string:org.a11y.Status "string:$1" \
    "variant:boolean:$2" >/dev/null || fail "could not set $1 on the accessibility bus"
}
