# shellcheck shell=bash
# Helpers for the tests under weston, the reference Wayland compositor, sourced by each test
# script on top of the end-to-end helpers: headless, with XWayland, picking its own displays,
# so tests run side by side.
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# start_weston WIDTHxHEIGHT: weston on one headless output of that size; exports DISPLAY for
# its XWayland, which starts at the first X client; sets wayland_display.
start_weston() {
  local tool
  for tool in weston Xwayland; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps test)"
  done
  begin_run
  wayland_display=apology-$e2e_tag
  mkdir "$e2e_dir/home"
  "${tagged[@]}" env -u DISPLAY -u WAYLAND_DISPLAY HOME="$e2e_dir/home" weston \
    --backend=headless-backend.so --xwayland --socket="$wayland_display" --width="${1%x*}" \
    --height="${1#*x}" --no-config >"$e2e_dir/weston.log" 2>&1 &
  compositor_pid=$!
  poll "$STARTUP_SECONDS" weston_ready_or_ended || true
  DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$e2e_dir/weston.log")
  [[ -n "$DISPLAY" ]] || fail "weston did not start: $(weston_log_tail)"
  export DISPLAY
}

weston_ready_or_ended() {
  grep -q 'xserver listening on display' "$e2e_dir/weston.log" || ! kill -0 "$compositor_pid" 2>/dev/null
}

weston_log_tail() { tail -3 "$e2e_dir/weston.log" | grep . || echo "(its log is empty)"; }
