# shellcheck shell=bash
# Sourced by each bench/steps/*.sh: the settings bench/run exports, and how a step reports.

: "${BENCH_BUILD:?run the steps through bench/run}" "${BENCH_RESULTS:?}" "${BENCH_QUICK:?}"

# figure NAME VALUE UNIT [TARGET]: prints the figure, with PASS or MISS against "at most
# TARGET" when there is one (none means it is there for orientation), and records it.
figure() {
  local name="$1" value="$2" unit="$3" target="${4:-}" status=info
  if [[ -n "$target" ]]; then
    status=$(awk -v v="$value" -v t="$target" 'BEGIN { print (v <= t) ? "PASS" : "MISS" }')
  fi
  printf '  %-44s %10s %-5s %-14s %s\n' "$name" "$value" "$unit" "${target:+target <= $target}" \
    "$status"
  jq -nc --arg name "$name" --argjson value "$value" --arg unit "$unit" --arg target "$target" \
    --arg status "$status" \
    '{name: $name, value: $value, unit: $unit,
      target: (if $target == "" then null else ($target | tonumber) end), status: $status}' \
    >>"$BENCH_RESULTS/figures.jsonl"
}

# skipped NAME REASON: a figure that could not be measured yet, said plainly.
skipped() {
  printf '  %-44s SKIPPED: %s\n' "$1" "$2"
  jq -nc --arg name "$1" --arg reason "$2" '{name: $name, status: "skipped", reason: $reason}' \
    >>"$BENCH_RESULTS/figures.jsonl"
}

# rounded VALUE DIGITS: VALUE with DIGITS decimals.
rounded() {
  awk -v v="$1" -v d="$2" 'BEGIN { printf "%.*f\n", d, v }'
}
