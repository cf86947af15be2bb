# shellcheck shell=bash
# What the window costs while it waits for its next tick, beside what its peers cost doing
# nothing: wakeups (voluntary context switches of all threads) and CPU time.
set -euo pipefail
source bench/desktop.sh
desktop_step "${BASH_SOURCE[0]}"

measure_idle
save_samples idle.json wakeups_per_tick cpu_us_per_tick
report_idle
