# shellcheck shell=bash
# Start-up, memory and idle cost again, on a desktop that calls itself GNOME: there Qt loads
# its GTK 3 platform theme (qt6-gtk-platformtheme) and GTK programs follow GNOME's settings.
set -euo pipefail
source bench/desktop.sh
desktop_step "${BASH_SOURCE[0]}" XDG_CURRENT_DESKTOP=GNOME

measure_startup
measure_memory
measure_idle
save_samples gnome.json startup_us peak_rss_kib private_dirty_kib wakeups_per_tick \
  cpu_us_per_tick
prefix="GNOME: "
report_startup
report_memory
report_idle
