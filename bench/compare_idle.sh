#!/usr/bin/env bash
# The window's idle cost from two builds, in turn run by run on one desktop, as step 50
# measures it (wakeups and CPU time a tick, medians): for a change to the tick path, beside
# the build before it. Usage, from the top of the tree:
#   BUILD=build BASELINE=other-build scripts/with-desktop bench/compare_idle.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/two_builds.sh compare-idle
source bench/desktop.sh
desktop_step bench/compare_idle.sh

readonly builds=(baseline build)
for ((run = 0; run < runs; run++)); do
  for name in $(in_turn "$run" "${builds[@]}"); do
    start_program "$name"
    idle_sample "$name"
    stop_program
  done
done

report_two_builds
