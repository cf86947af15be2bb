#!/usr/bin/env bash
# With QT_QPA_PLATFORM=PLATFORM, one of Qt's Wayland plugins, in a GNOME session the window is
# a native Wayland one, which the compositor places: the program says so once on stderr, with
# how to get XWayland instead, and otherwise runs on as usual until Accept, here pressed by
# Return (the default button), and the credit box closed by Return again, which ends it with 0.
# The credit box is the form's own: its toplevel names the form's as its parent.
usage="usage: gnome_wayland.sh PATH-TO-apology-generator wayland|wayland-egl"
APP=${1:?$usage}
platform=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=gnome.sh
source "$(dirname "$0")/gnome.sh"

# A build with APOLOGY_SANITIZE checks for leaks at exit, and would count what Qt's Wayland
# platform leaves allocated: the file names those leaks, all the toolkit's own.
readonly sanitizers=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
  "LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(realpath "$(dirname "$0")")/qt_wayland.lsan.supp")

# The client's half of the Wayland protocol, a line a message on stderr, apart from the
# program's own lines.
readonly protocol_line='^\[ *[0-9]+\.[0-9]+\] '

start_gnome 1280x1024
start_app_in_gnome QT_QPA_PLATFORM="$platform" WAYLAND_DEBUG=client "${sanitizers[@]}"
# Well past the first tick, which on X11 would have moved the window.
sleep 4
app_running || fail "the program ended on native Wayland: $(app_stderr)"
notice=$(app_stderr | grep -vE "$protocol_line" || true)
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
# The form's toplevel is made first, the box's second.
read -r form box _ <<<"$(grep -oE 'get_toplevel\(new id xdg_toplevel@[0-9]+\)' "$e2e_dir/app.err" |
  grep -oE '[0-9]+' | tr '\n' ' ')"
[[ -n "${box:-}" ]] || fail "the program made no toplevel for the credit box"
grep -qE "xdg_toplevel@$box\.set_parent\(xdg_toplevel@$form\)" "$e2e_dir/app.err" ||
  fail "the credit box's toplevel (xdg_toplevel@$box) does not name the form's (xdg_toplevel@$form) as its parent"
echo "PASS: $notice"
