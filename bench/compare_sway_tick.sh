#!/usr/bin/env bash
# The window's cost a tick on headless sway with XWayland, where each tick's moves go through
# sway's IPC, from two builds, in turn run by run on one sway, counted as step 50 counts its
# idle cost (wakeups and CPU time a tick, medians). Run as root, as the tests run sway (as
# nobody). Usage, from the top of the tree:
#   BUILD=build BASELINE=other-build bench/compare_sway_tick.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/two_builds.sh compare-sway-tick
# shellcheck source=../tests/desktops/sway.sh
source tests/desktops/sway.sh # start_sway, start_app_in_sway
source bench/desktop.sh       # idle_sample, report_two_builds

start_sway 1024x768
samples=$e2e_dir/samples
mkdir "$samples"
prefix="sway: "
for ((run = 0; run < runs; run++)); do
  for name in $(in_turn "$run" baseline build); do
    case "$name" in
      baseline) APP=$BASELINE/window/apology-generator ;;
      build) APP=$BENCH_BUILD/window/apology-generator ;;
    esac
    start_app_in_sway
    wait_for_window "$APP_TITLE" >/dev/null
    kept_pid=$app_pid
    idle_sample "$name"
    # A word on stderr: the moves went through X11, and what was counted is not sway's IPC.
    [[ -z "$(app_stderr)" ]] || { echo "$name on sway said: $(app_stderr)" >&2; exit 1; }
    kept_pid=
    stop_app
  done
done
report_two_builds
