# shellcheck shell=bash
# The web edition beside its reference page (bench/web/reference_page.mjs: the same page with a
# fixed sentence and no module), in Chromium and Firefox (bench/web/measure.mjs): what the page
# weighs, navigation to the first frame with the window drawn, the renderer's memory, and its
# main thread's work at and between ticks. The full run weighs the renderer again a minute on, once
# the browsers have stopped the idle service worker (both do after 30 s idle): a page left open.
set -euo pipefail
source bench/lib.sh

site="${BENCH_WEB_BUILD:-$BENCH_BUILD-web}/web/site"
[[ -f "$site/apology.wasm" ]] || { echo "not built: $site/apology.wasm (make web)" >&2; exit 1; }
if [[ "$BENCH_QUICK" == true ]]; then
  runs=1 ticks=2 late=()
else
  runs=${BENCH_RUNS:-10} ticks=4 late=(60)
fi

kib() { rounded "$(awk -v bytes="$1" 'BEGIN { print bytes / 1024 }')" 1; }
mib() { rounded "$(awk -v kib="$1" 'BEGIN { print kib / 1024 }')" 1; }
# Every file the page needs, the font and icons included; the licence texts beside them aside.
bytes=0
for file in "$site"/*; do
  case ${file##*/} in LICENSE | *OFL*.txt) continue ;; esac
  bytes=$((bytes + $(stat -c %s "$file")))
done
figure "web: the page's files, licences aside" "$(kib "$bytes")" KiB 64
figure "web: the module, apology.wasm" "$(kib "$(stat -c %s "$site/apology.wasm")")" KiB 16

reference=$(mktemp -d "${TMPDIR:-/tmp}/apology-bench-web.XXXXXX")
trap 'rm -rf "$reference"' EXIT
node bench/web/reference_page.mjs "$site" "$reference"

for browser in chromium firefox; do
  out="$BENCH_RESULTS/web-$browser.json"
  node bench/web/measure.mjs "$browser" "$site" "$reference" "$runs" "$ticks" "${late[@]}" >"$out"
  value() { jq -r ".figures.$1.$2" "$out"; }
  ratio_of() { rounded "$(awk -v a="$(value page "$1")" -v b="$(value reference "$1")" 'BEGIN { print a / b }')" 2; }
  figure "$browser: load to first frame, page" "$(rounded "$(value page load_ms)" 1)" ms
  figure "$browser: load to first frame, reference" "$(rounded "$(value reference load_ms)" 1)" ms
  figure "$browser: load to first frame, page / reference" "$(ratio_of load_ms)" x 1.2
  figure "$browser: renderer PSS 1 s on, page" "$(mib "$(value page pss_kib)")" MiB
  figure "$browser: renderer PSS 1 s on, reference" "$(mib "$(value reference pss_kib)")" MiB
  figure "$browser: renderer PSS, page / reference" "$(ratio_of pss_kib)" x 1.1
  if ((${#late[@]})); then
    figure "$browser: renderer PSS ${late[0]} s on, page" "$(mib "$(value page late_pss_kib)")" MiB
    figure "$browser: renderer PSS ${late[0]} s on, reference" "$(mib "$(value reference late_pss_kib)")" MiB
    figure "$browser: renderer PSS ${late[0]} s on, page / reference" "$(ratio_of late_pss_kib)" x 1.1
  fi
  figure "$browser: renderer private, page" "$(mib "$(value page private_kib)")" MiB
  figure "$browser: renderer private, reference" "$(mib "$(value reference private_kib)")" MiB
  figure "$browser: renderer private, page / reference" "$(ratio_of private_kib)" x
  figure "$browser: animation frames the page asked for" "$(value page animation_frames)" each 0
  for kind in page reference; do
    figure "$browser: main thread between ticks, $kind" "$(rounded "$(value "$kind" idle_cpu_us)" 0)" us
    figure "$browser: wakeups between ticks, $kind" "$(value "$kind" idle_wakeups)" each
  done
  # A tick's work: the main thread's time around it above the reference's (which has no ticks)
  # in the same spans, and in Chromium the trace's tasks.
  if [[ $browser == chromium ]]; then
    figure "$browser: page work between ticks (traced)" "$(jq '.figures.page.between_ticks | length' "$out")" events 0
    figure "$browser: main-thread work a tick (traced)" "$(rounded "$(value page tick_work_us)" 0)" us 1000
    figure "$browser: main-thread work a tick, most (traced)" "$(value page tick_work_max_us)" us
  fi
  for kind in page reference; do
    figure "$browser: main thread around a tick, $kind" "$(rounded "$(value "$kind" tick_cpu_us)" 0)" us
  done
  figure "$browser: main-thread time a tick above the reference's" "$(rounded "$(awk -v a="$(value page tick_cpu_us)" \
    -v b="$(value reference tick_cpu_us)" 'BEGIN { print a - b }')" 0)" us 1000
done
