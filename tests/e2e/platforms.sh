#!/usr/bin/env bash
# Platforms, as QT_QPA_PLATFORM names them, that come up without a screen or fail before another
# is tried: the program either ends with one line on stderr and exit status 1, never a crash, or
# shows its window with Qt shown only the faces it draws with, which leaves none of fontconfig's
# caches of the installed faces mapped once it draws text. CASE is the platform:
#   linuxfb          the framebuffer, on a machine that has none
#   wayland-linuxfb  Wayland with no compositor to connect to, then the framebuffer
#   wayland-xcb      Wayland with no compositor, then X11 on the test's own X server
#   offscreen        Qt's own, which draws into memory only
#   xcb              X11 alone, beside the two above
usage="usage: platforms.sh PATH-TO-apology-generator linuxfb|wayland-linuxfb|wayland-xcb|offscreen|xcb"
APP=${1:?$usage}
case_name=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

cannot="apology-generator: cannot connect to a display (tried"
wayland="Wayland at WAYLAND_DISPLAY='nonexistent-0'"
case $case_name in
  linuxfb) platform=linuxfb outcome="$cannot platform 'linuxfb', as QT_QPA_PLATFORM='linuxfb' asks)" ;;
  wayland-linuxfb)
    platform="wayland;linuxfb"
    outcome="$cannot $wayland, platform 'linuxfb', as QT_QPA_PLATFORM='wayland;linuxfb' asks)"
    ;;
  wayland-xcb) platform="wayland;xcb" outcome=window ;;
  offscreen | xcb) platform=$case_name outcome=window ;;
  *) fail "$usage" ;;
esac
[[ $platform != *linuxfb* || ! -e /dev/fb0 ]] || skip "this machine has a framebuffer, /dev/fb0"
environment=("QT_QPA_PLATFORM=$platform" WAYLAND_DISPLAY=nonexistent-0)
# A build with APOLOGY_SANITIZE checks for leaks at exit, and would count what the framebuffer
# platform leaves allocated: the file names those leaks, all the toolkit's own.
sanitizers=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
  "LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0:suppressions=$(realpath "$(dirname "$0")")/qt_linuxfb.lsan.supp")

if [[ $outcome != window ]]; then
  begin_run
  status=0
  timeout 20 "${tagged[@]}" "${plain_session[@]}" -u DISPLAY "${environment[@]}" "${sanitizers[@]}" \
    "XDG_CACHE_HOME=$e2e_dir/cache" "$APP" >"$e2e_dir/app.out" 2>"$e2e_dir/app.err" </dev/null ||
    status=$?
  ((status != 124)) || fail "the program was still running after 20 s"
  ((status <= 128)) || fail "the program died of signal $((status - 128)): $(app_stderr)"
  ((status == 1)) || fail "the program exited with $status, not 1: $(app_stderr)"
  [[ $(app_stderr) == "$outcome" ]] || fail "the program says '$(app_stderr)', not '$outcome'"
  echo "PASS: $outcome"
  exit 0
fi

start_desktop 1024x768
start_app "${environment[@]}" "XDG_CACHE_HOME=$e2e_dir/cache"

maps() { cat "/proc/$app_pid/maps" 2>/dev/null || true; }
draws_text() { maps | grep -qE '\.(ttf|otf|ttc|pfb)$'; }
poll "$STARTUP_SECONDS" draws_text ||
  fail "the program never drew text ($(app_running && echo running || echo ended)): $(app_stderr)"
caches=$(maps | grep -c '/fontconfig/.*cache-' || true)
((caches == 0)) || fail "Qt was shown every face: $caches of fontconfig's caches are mapped"
app_running || fail "the program ended: $(app_stderr)"
[[ -z $(app_stderr) ]] || fail "the program says: $(app_stderr)"
echo "PASS: a window on $platform, drawn with only the faces it needs"
