# shellcheck shell=bash
# One whole tick of the core, and the pieces that show where its time goes.
set -euo pipefail
source bench/lib.sh

bin="$BENCH_BUILD/bench/composer_bench"
[[ -x "$bin" ]] || { echo "not built: $bin (configure with -DAPOLOGY_BUILD_BENCH=ON)" >&2; exit 1; }

if [[ "$BENCH_QUICK" == true ]]; then
  counts=(--benchmark_min_time=0.01)
else
  # The median of repetitions stands up better to a busy machine than one long run.
  counts=(--benchmark_repetitions=9 --benchmark_report_aggregates_only=true)
fi
out="$BENCH_RESULTS/tick.json"
if ! "$bin" "${counts[@]}" --benchmark_out="$out" --benchmark_out_format=json \
  >"$BENCH_RESULTS/tick.txt" 2>&1; then
  cat "$BENCH_RESULTS/tick.txt" >&2
  exit 1
fi

# field BENCHMARK FIELD: the median over repetitions, or the single run in a quick run.
field() {
  jq -e --arg run "$1" --arg field "$2" \
    '[.benchmarks[] | select(.run_name == $run and
      (.run_type == "iteration" or .aggregate_name == "median"))][0][$field]' "$out"
}

figure "tick (1024x768)" "$(rounded "$(field BM_RunTick real_time)" 1)" ns 100
figure "tick heap allocations" "$(rounded "$(field BM_RunTick allocs)" 2)" each 0
figure "compose alone" "$(rounded "$(field BM_ComposeApology real_time)" 1)" ns
figure "ten draws alone" "$(rounded "$(field BM_RandomSourceTenDraws real_time)" 1)" ns
