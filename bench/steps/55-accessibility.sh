# shellcheck shell=bash
# The window's start-up and idle cost with the accessibility bus off (as in steps 30 and 50),
# on, and on with an assistive technology listening for its announcements (the accessibility
# tests' AT-SPI client, registered for the events a screen reader takes), in turn run by run.
set -euo pipefail
source bench/desktop.sh
desktop_step "${BASH_SOURCE[0]}"
# shellcheck source=../tests/a11y/bus.sh
source tests/a11y/bus.sh

readonly states=(off on listening)
declare -A state_label=([off]="accessibility off" [on]="accessibility on"
  [listening]="accessibility on, AT listening")

listener_pid=
trap 'stop_program; stop_by_pid "$listener_pid"; rm -rf "$samples"' EXIT

# D-Bus starts the bus's launcher at the first call, as a desktop's first GTK program does.
a11y_call org.a11y.Bus.GetAddress >/dev/null || fail "the accessibility bus did not start"

# measure STATE: one start-up and one idle sample of the window in that state.
measure() {
  accessibility_status IsEnabled "$([[ $1 == off ]] && echo false || echo true)"
  if [[ $1 == listening ]]; then
    # It waits for the window's application, then for announcements, longer than a run lasts.
    "$PYTHON" "$ATSPI_CLIENT" watch 1000 >/dev/null 2>>"$samples/stderr" &
    listener_pid=$!
  fi
  start_program apology-generator
  record "$1" startup_us "$started_us"
  idle_sample "$1"
  stop_program
  stop_by_pid "$listener_pid"
  listener_pid=
}

for ((run = 0; run < runs; run++)); do
  for state in $(in_turn "$run" "${states[@]}"); do
    measure "$state"
  done
done
save_samples accessibility.json startup_us wakeups_per_tick cpu_us_per_tick

for state in "${states[@]}"; do
  label=${state_label[$state]}
  figure "start-up, $label" \
    "$(rounded "$(awk -v us="$(median "$state" startup_us)" 'BEGIN { print us / 1000 }')" 1)" ms
  figure "wakeups / tick, $label" "$(rounded "$(median "$state" wakeups_per_tick)" 1)" each
  figure "CPU / tick, $label" "$(rounded "$(median "$state" cpu_us_per_tick)" 0)" us
done
for state in on listening; do
  figure "start-up ${state_label[$state]} / off" \
    "$(ratio "$(median "$state" startup_us)" "$(median off startup_us)")" x
done
