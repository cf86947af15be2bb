# shellcheck shell=bash
# The real form through 100,000 ticks as fast as the event loop allows: the time per tick, and
# whether memory grows; the resident size every 1,000 ticks, plotted.
set -euo pipefail
source bench/desktop.sh
desktop_step "${BASH_SOURCE[0]}"

ticks=100000
[[ "$BENCH_QUICK" != true ]] || ticks=1000
series="$BENCH_RESULTS/long_run_rss.dat"
out="$BENCH_RESULTS/long_run.json"
"${desktop_env[@]}" "$long_run" --ticks "$ticks" --series "$series" >"$out" 2>"$samples/stderr" ||
  { cat "$samples/stderr" >&2; exit 1; }

field() { jq -e "$1" "$out"; }
figure "long run: time / tick" "$(rounded "$(field .us_per_tick)" 0)" us
figure "long run: label paints / tick" "$(rounded "$(field ".label_paints / .ticks")" 2)" each
figure "long run: RSS after 1,000 ticks" "$(mib "$(field .after_1000.rss_kib)")" MiB
figure "long run: RSS after $ticks ticks" "$(mib "$(field .finished.rss_kib)")" MiB
figure "long run: RSS growth" "$(field ".finished.rss_kib - .after_1000.rss_kib")" KiB 1024

plot="$BENCH_RESULTS/long_run_rss.png"
gnuplot -e "data='$series'; out='$plot'" bench/long_run_rss.gp
# A full run refreshes the plot that RESULTS.md shows.
[[ "$BENCH_QUICK" == true ]] || cp "$plot" bench/long_run_rss.png
