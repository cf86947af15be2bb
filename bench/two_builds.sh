# shellcheck shell=bash
# Sourced first, from the top of the tree, by the scripts that measure two builds side by side
# (bench/compare_*.sh), with the name of the folder for their results: BASELINE names the build
# to compare with, BUILD (default build) the one measured against it.
: "${BASELINE:?BASELINE=DIR: the build to compare with}"
# The baseline runs as the steps run it beside this build (bench/desktop.sh).
export BENCH_BASELINE="$BASELINE"
export BENCH_BUILD="${BUILD:-build}" BENCH_QUICK="${BENCH_QUICK:-false}"
export BENCH_RESULTS="$BENCH_BUILD/bench-results/${1:?name the folder for the results}"
mkdir -p "$BENCH_RESULTS"
: >"$BENCH_RESULTS/figures.jsonl"
