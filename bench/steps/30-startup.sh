# shellcheck shell=bash
# Start-up of the window beside the bare window and its peers: from fork+exec to the first
# window mapped, and to the first frame drawn in it.
set -euo pipefail
source bench/desktop.sh
desktop_step "${BASH_SOURCE[0]}"

measure_startup
save_samples startup.json startup_us drawn_us
report_startup
