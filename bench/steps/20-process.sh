# shellcheck shell=bash
# The `apology` command as a whole process, side by side with fortune, its nearest peer, and
# with true, the floor any process start pays.
set -euo pipefail
source bench/lib.sh

apology="$BENCH_BUILD/cli/apology"
fortune=/usr/games/fortune
[[ -x "$fortune" ]] || { echo "missing $fortune (scripts/install-deps bench)" >&2; exit 1; }
if [[ ! -x "$apology" ]]; then
  skipped "apology / fortune" "$apology is not built yet (target apology in cli/)"
  exit 0
fi

if [[ "$BENCH_QUICK" == true ]]; then
  counts=(--warmup 1 --runs 3)
else
  counts=(--warmup 20 --runs 300)
fi
out="$BENCH_RESULTS/process.json"
commands=("$apology --at 12:34:56.78" "$fortune" /bin/true)
if ! hyperfine -N "${counts[@]}" --export-json "$out" "${commands[@]}" \
  >"$BENCH_RESULTS/process.txt" 2>&1; then
  cat "$BENCH_RESULTS/process.txt" >&2
  exit 1
fi

# seconds N: the median wall time of the N-th command. A busy machine throws the odd run out
# by tens of milliseconds, which would swing a mean; hyperfine's JSON keeps the mean too.
seconds() { jq -e --argjson n "$1" '.results[$n].median' "$out"; }
ms() { rounded "$(awk -v s="$1" 'BEGIN { print s * 1000 }')" 3; }
ratio() { rounded "$(awk -v a="$1" -v b="$2" 'BEGIN { print a / b }')" 3; }
apology_s=$(seconds 0) fortune_s=$(seconds 1) true_s=$(seconds 2)

figure "apology --at (median)" "$(ms "$apology_s")" ms
figure "fortune (median)" "$(ms "$fortune_s")" ms
figure "true (median)" "$(ms "$true_s")" ms
figure "apology / fortune" "$(ratio "$apology_s" "$fortune_s")" x 0.3
figure "true / fortune" "$(ratio "$true_s" "$fortune_s")" x
