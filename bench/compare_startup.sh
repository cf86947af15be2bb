#!/usr/bin/env bash
# The window's start-up from two builds, in turn run by run on one desktop beside the bare
# window, as step 30 measures it (fork+exec to the first window mapped, medians): for a change
# to the start, beside the build before it. Usage, from the top of the tree:
#   BUILD=build BASELINE=other-build scripts/with-desktop bench/compare_startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/two_builds.sh compare-startup
source bench/desktop.sh
desktop_step bench/compare_startup.sh

readonly compared=(baseline build bare_window)
measure_startup "${compared[@]}"
save_samples startup.json startup_us
for name in "${compared[@]}"; do
  echo "  $name start-up (us), each run: $(paste -sd ' ' "$samples/$name.startup_us")"
  figure "${prefix}start-up $name" \
    "$(rounded "$(awk -v us="$(median "$name" startup_us)" 'BEGIN { print us / 1000 }')" 1)" ms
done
figure "${prefix}start-up build / baseline" \
  "$(ratio "$(median build startup_us)" "$(median baseline startup_us)")" x
for name in baseline build; do
  figure "${prefix}start-up $name / bare_window" \
    "$(ratio "$(median "$name" startup_us)" "$(median bare_window startup_us)")" x
done
