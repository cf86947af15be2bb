#!/usr/bin/env bash
# With QT_QPA_PLATFORM=PLATFORM, one of Qt's Wayland plugins, in a GNOME session the window is
# a native Wayland one, which the compositor places: the program says so once on stderr, with
# how to get XWayland instead, and otherwise runs on as usual until Accept, here pressed by
# Return (the default button), and the credit box closed by Return again, which ends it with 0.
usage="usage: gnome_wayland.sh PATH-TO-apology-generator wayland|wayland-egl"
APP=${1:?$usage}
platform=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=gnome.sh
source "$(dirname "$0")/gnome.sh"

# A build with APOLOGY_SANITIZE checks for leaks at exit, and would count what Qt's Wayland
# platform leaves allocated: the file names those leaks, all the toolkit's own.
readonly sanitizers=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
  "LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(realpath "$(dirname "$0")")/qt_wayland.lsan.supp")

start_gnome 1280x1024
start_app_in_gnome QT_QPA_PLATFORM="$platform" "${sanitizers[@]}"
# Well past the first tick, which on X11 would have moved the window.
sleep 4
app_running || fail "the program ended on native Wayland: $(app_stderr)"
notice=$(app_stderr)
[[ -n "$notice" ]] || fail "on native Wayland the program said nothing on stderr"
[[ $(wc -l <<<"$notice") -eq 1 ]] || fail "the program wrote more than one line on stderr: $notice"
if ! grep -qi wayland <<<"$notice" || ! grep -q 'QT_QPA_PLATFORM=xcb' <<<"$notice"; then
  fail "the notice does not say that Wayland places the window and how to get XWayland: $notice"
fi
[[ -z "$(window_titled "$APP_TITLE")" ]] ||
  fail "the window came up on XWayland, not on native Wayland"

press_keys "$RETURN_KEY"
# Time for the credit box to come up and take the keyboard focus, which no tool here can see.
sleep 2
press_keys "$RETURN_KEY"
wait_for_exit 5
((app_status == 0)) || fail "Accept and the credit box ended the program with exit code $app_status, not 0"
echo "PASS: $notice"
