# shellcheck shell=bash
# Memory of the window beside the bare window and its peers a second after start-up, and the
# window's own growth over 100 ticks, driven through the long-run binary (the real program ticks
# only every 2.5 s).
set -euo pipefail
source bench/desktop.sh
desktop_step "${BASH_SOURCE[0]}"

measure_memory
save_samples memory.json peak_rss_kib private_dirty_kib started_peak_rss_kib \
  after_100_peak_rss_kib growth_peak_rss_kib started_private_dirty_kib after_100_private_dirty_kib \
  growth_private_dirty_kib
report_memory
