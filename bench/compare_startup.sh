#!/usr/bin/env bash
# The window's start-up from two builds, in turn run by run on one desktop beside the bare
# window, as step 30 measures it (fork+exec to the first window mapped and to its first frame,
# medians): for a change to the start, beside the build before it. Usage, from the top of the
# tree:
#   BUILD=build BASELINE=other-build scripts/with-desktop bench/compare_startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/two_builds.sh compare-startup
source bench/desktop.sh
desktop_step bench/compare_startup.sh

readonly compared=(baseline build bare_window)
measure_startup "${compared[@]}"
save_samples startup.json startup_us drawn_us
for kind in startup_us drawn_us; do
  label="$prefix${startup_label[$kind]}"
  for name in "${compared[@]}"; do
    echo "  $name ${startup_label[$kind]} (us), each run: $(paste -sd ' ' "$samples/$name.$kind")"
    figure "$label $name" "$(startup_ms "$name" "$kind")" ms
  done
  figure "$label build / baseline" "$(ratio "$(median build "$kind")" "$(median baseline "$kind")")" x
  for name in baseline build; do
    figure "$label $name / bare_window" \
      "$(ratio "$(median "$name" "$kind")" "$(median bare_window "$kind")")" x
  done
done
