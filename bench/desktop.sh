# shellcheck shell=bash
# Sourced by the desktop steps: the window, the bare window under it (the toolkit's floor) and
# its peers, each started the same way on the one X display, in turn run by run, so that a busy
# machine weighs on all of them alike. A step runs inside a session bus of its own, which every
# program of the step shares.
# shellcheck source=../tests/e2e/lib.sh
source tests/e2e/lib.sh # plain_session, poll, process_cpu_us
source bench/lib.sh

# BENCH_BASELINE=DIR adds the window of another build, measured beside this one's ("baseline").
readonly baseline_build="${BENCH_BASELINE:-}"
readonly programs=(apology-generator bare_window xmessage xcowsay ${baseline_build:+baseline})
readonly map_timer="$BENCH_BUILD/bench/map_timer"
readonly bare_window="$BENCH_BUILD/bench/bare_window"
readonly long_run="$BENCH_BUILD/bench/long_run"
# The Windows build beside it (make bench builds both): the Win32 window and its bare window.
readonly windows_build="${BENCH_WINDOWS_BUILD:-$BENCH_BUILD-windows}"
declare -A windows_exe=([win32-window]=$windows_build/win32/apology-generator.exe
  [win32-bare-window]=$windows_build/bench/win32_bare_window.exe)
[[ -z "${BENCH_WINDOWS_BASELINE:-}" ]] ||
  windows_exe[win32-window-baseline]=$BENCH_WINDOWS_BASELINE/win32/apology-generator.exe
readonly windows_exe
readonly tick_seconds=2.5

# The caption every program shows: the window's own before its first tick.
readonly caption="SORRY!"

# How often: at least 10 runs of each program for medians (BENCH_RUNS for more), idle over at
# least 10 ticks.
if [[ "$BENCH_QUICK" == true ]]; then
  runs=2 idle_ticks=2
else
  runs=${BENCH_RUNS:-10} idle_ticks=10
fi

# desktop_step SCRIPT [NAME=VALUE...]: re-runs the step inside its own session bus, with the
# programs' environment plain but for the given variables, and starts each program once
# unmeasured: the first GTK program on a bus starts the accessibility bus and peaks at three
# times its usual size. Exits at once when there is no display to measure on.
desktop_step() {
  if [[ -z "${DISPLAY:-}" ]]; then
    skipped "$(basename "$1" .sh)" "no X display: run it through scripts/with-desktop (make bench)"
    exit 0
  fi
  local tool
  for tool in "$map_timer" "$bare_window"; do
    [[ -x "$tool" ]] || { echo "not built: $tool (-DAPOLOGY_BUILD_BENCH=ON)" >&2; exit 1; }
  done
  [[ -x /usr/games/xcowsay && -x /usr/bin/xmessage ]] ||
    { echo "missing xcowsay or xmessage (scripts/install-deps bench)" >&2; exit 1; }
  if [[ "${BENCH_SESSION_BUS:-}" != "$1" ]]; then
    # The bus and the accessibility daemons it starts talk on the step's output.
    BENCH_SESSION_BUS="$1" exec dbus-run-session -- bash "$1" \
      > >(grep --line-buffered -v '^SpiRegistry daemon') 2> >(grep -v '^dbus-daemon\[' >&2)
  fi
  # A plain desktop, as the end-to-end tests have it, on the step's bus; a step may add to it.
  desktop_env=("${plain_session[@]}" -u XDG_CURRENT_DESKTOP
    "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" "${@:2}")
  samples=$(mktemp -d "${TMPDIR:-/tmp}/apology-bench.XXXXXX")
  kept_pid=
  trap 'stop_program; rm -rf "$samples"' EXIT
  local name
  for name in "${programs[@]}"; do
    start_program "$name"
    stop_program
  done
}

# Put before each figure's name, to tell one desktop's figures from another's.
prefix=

# program_command NAME: sets `command` to the command line that starts the program NAME.
program_command() {
  case "$1" in
    apology-generator) command=("$BENCH_BUILD/window/apology-generator") ;;
    baseline) command=("$baseline_build/window/apology-generator") ;;
    bare_window) command=("$bare_window") ;;
    xmessage) command=(/usr/bin/xmessage "$caption") ;;
    xcowsay) command=(/usr/games/xcowsay --time=0 "$caption") ;;
    # The Windows build's, under Wine as a step that measures them sets it up (wine_command).
    win32-window | win32-bare-window | win32-window-baseline)
      command=("${wine_command[@]}" "${windows_exe[$1]}") ;;
    win32-bare-jumps) command=("${wine_command[@]}" "${windows_exe[win32-bare-window]}" --jumps) ;;
    # This build's window beside the baseline's (bench/compare_*.sh).
    build) command=("$BENCH_BUILD/window/apology-generator") ;;
  esac
}

# in_turn RUN [NAME...]: the names (default: the step's programs) in the order of that run,
# each run starting one further along.
in_turn() {
  local run=$1 i
  shift
  local names=("${@:-${programs[@]}}")
  for ((i = 0; i < ${#names[@]}; i++)); do echo "${names[((run + i) % ${#names[@]})]}"; done
}

# start_program NAME: starts it and waits for its first window and for the first drawing in it;
# sets kept_pid, started_us and drawn_us to the microseconds each took.
start_program() {
  local command
  program_command "$1"
  # To a file: the program keeps the output open, a pipe would not end.
  "${desktop_env[@]}" "$map_timer" --keep -- "${command[@]}" >"$samples/timed" \
    2>>"$samples/stderr" || { echo "$1 did not start:" >&2; tail -5 "$samples/stderr" >&2; exit 1; }
  read -r started_us drawn_us kept_pid <"$samples/timed"
}

stop_program() {
  [[ -n "${kept_pid:-}" ]] || return 0
  kill "$kept_pid" 2>/dev/null || true
  poll 5 eval "! kill -0 $kept_pid 2>/dev/null" || kill -KILL "$kept_pid" 2>/dev/null || true
  kept_pid=
}

# still_running NAME: fails the step when the program ended on its own.
still_running() {
  kill -0 "$kept_pid" 2>/dev/null || { echo "$1 ended while it was measured" >&2; exit 1; }
}

# kib_field FILE NAME: the kB value of a /proc line "NAME: VALUE kB".
kib_field() { awk -v name="$2:" '$1 == name { print $2; exit }' "$1"; }

# wakeups [PID]: voluntary context switches of all the threads of the program (or of PID):
# each is a wait that ended. (A thread may end between the listing and the reading.)
wakeups() {
  awk '/^voluntary_ctxt_switches:/ { s += $2 } END { print s }' \
    /proc/"${1:-$kept_pid}"/task/*/status 2>/dev/null || true
}

# cpu_us [PID]: CPU time of all the program's (or PID's) threads, in microseconds.
cpu_us() { process_cpu_us "${1:-$kept_pid}"; }

# record NAME KIND VALUE: one sample.
record() { echo "$3" >>"$samples/$1.$2"; }

# median NAME KIND: the median of the samples.
median() {
  sort -g "$samples/$1.$2" | awk '{ v[NR] = $1 } END {
    print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() { rounded "$(awk -v a="$1" -v b="$2" 'BEGIN { print a / b }')" 2; }

# save_samples FILE KIND...: every sample of those kinds, as JSON, for a closer look later.
save_samples() {
  local out="$BENCH_RESULTS/$1" kind file
  shift
  for kind in "$@"; do
    for file in "$samples"/*."$kind"; do
      [[ -f "$file" ]] || continue
      jq -R -s --arg program "$(basename "$file" ".$kind")" --arg kind "$kind" \
        '{program: $program, kind: $kind, samples: [split("\n")[] | select(. != "") | tonumber]}' \
        "$file"
    done
  done | jq -s . >"$out"
}

# measure_startup [NAME...]: time to the first window and to its first drawing, every program
# (default: the step's) once a run.
measure_startup() {
  local run name
  for ((run = 0; run < runs; run++)); do
    for name in $(in_turn "$run" "$@"); do
      start_program "$name"
      record "$name" startup_us "$started_us"
      record "$name" drawn_us "$drawn_us"
      stop_program
    done
  done
}

# What each start-up figure times from fork+exec. A Qt window shows nothing of its own until its
# first frame, and Qt loads its fonts only then: the first frame is what its user waits for.
declare -A startup_label=([startup_us]="start-up" [drawn_us]="first frame")

# startup_ms NAME KIND: the median of the program's start-up samples of that kind, in ms.
startup_ms() { rounded "$(awk -v us="$(median "$1" "$2")" 'BEGIN { print us / 1000 }')" 1; }

report_startup() {
  local kind label name
  for kind in startup_us drawn_us; do
    label="$prefix${startup_label[$kind]}"
    for name in "${programs[@]}"; do figure "$label $name" "$(startup_ms "$name" "$kind")" ms; done
    figure "$label / bare_window" \
      "$(ratio "$(median apology-generator "$kind")" "$(median bare_window "$kind")")" x 1.05
    figure "$label / xmessage" \
      "$(ratio "$(median apology-generator "$kind")" "$(median xmessage "$kind")")" x 0.6
    figure "$label xcowsay / xmessage" \
      "$(ratio "$(median xcowsay "$kind")" "$(median xmessage "$kind")")" x
    [[ -z $baseline_build ]] || figure "$label / baseline" \
      "$(ratio "$(median apology-generator "$kind")" "$(median baseline "$kind")")" x 0.9
  done
}

# measure_memory: peak RSS and private dirty memory one second after the first window; and
# the window's after 100 ticks, driven by the long-run binary (the real program would take
# 250 s), beside its own figures after start-up.
measure_memory() {
  local run name memory
  for ((run = 0; run < runs; run++)); do
    for name in $(in_turn "$run"); do
      start_program "$name"
      memory_sample "$name"
      stop_program
    done
    memory=$("${desktop_env[@]}" "$long_run" --ticks 100 2>>"$samples/stderr") ||
      { echo "long_run failed: $(tail -1 "$samples/stderr")" >&2; exit 1; }
    for name in peak_rss_kib private_dirty_kib; do
      record long_run "started_$name" "$(jq ".started.$name" <<<"$memory")"
      record long_run "after_100_$name" "$(jq ".after_100.$name" <<<"$memory")"
      record long_run "growth_$name" "$(jq ".after_100.$name - .started.$name" <<<"$memory")"
    done
  done
}

# memory_sample NAME: peak RSS and private dirty memory of the started program, a second after
# its first window, recorded under NAME.
memory_sample() {
  sleep 1
  still_running "$1"
  record "$1" peak_rss_kib "$(kib_field "/proc/$kept_pid/status" VmHWM)"
  record "$1" private_dirty_kib "$(kib_field "/proc/$kept_pid/smaps_rollup" Private_Dirty)"
}

mib() { rounded "$(awk -v kib="$1" 'BEGIN { print kib / 1024 }')" 1; }

# The window against the bare window, the toolkit's floor, and against xcowsay; where a figure
# moves away from the floor over the ticks, the 100-tick ratio shows it.
report_memory() {
  local kind label floor_target peer_target name started after
  for kind in peak_rss_kib private_dirty_kib; do
    case "$kind" in
      peak_rss_kib) label="peak RSS" floor_target=1.05 peer_target=1.0 ;;
      private_dirty_kib) label="private dirty" floor_target=1.10 peer_target=0.6 ;;
    esac
    for name in "${programs[@]}"; do
      figure "${prefix}$label $name" "$(mib "$(median "$name" "$kind")")" MiB
    done
    started=$(median apology-generator "$kind") after=$(median long_run "after_100_$kind")
    figure "${prefix}$label / bare_window" "$(ratio "$started" "$(median bare_window "$kind")")" x \
      "$floor_target"
    figure "${prefix}$label / xcowsay" "$(ratio "$started" "$(median xcowsay "$kind")")" x \
      "$peer_target"
    figure "${prefix}$label long_run, started" "$(mib "$(median long_run "started_$kind")")" MiB
    figure "${prefix}$label long_run, 100 ticks" "$(mib "$after")" MiB
    figure "${prefix}$label 100 ticks / bare_window" \
      "$(ratio "$after" "$(median bare_window "$kind")")" x "$floor_target"
    figure "${prefix}$label 100 ticks / xcowsay" "$(ratio "$after" "$(median xcowsay "$kind")")" x \
      "$peer_target"
    figure "${prefix}$label growth, 100 ticks" "$(median long_run "growth_$kind")" KiB 0
  done
}

# measure_idle: wakeups and CPU time of a program left alone, from a second after its first
# window, over idle_ticks ticks of the window (the peers over as long).
measure_idle() {
  local run name
  for ((run = 0; run < runs; run++)); do
    for name in $(in_turn "$run"); do
      start_program "$name"
      idle_sample "$name"
      stop_program
    done
  done
}

# idle_sample NAME [OTHER PID]: one sample of the started program's idle cost, recorded under
# NAME; and of the process PID (a server the program talks to) over the same span, under OTHER.
idle_sample() {
  local wakeups0 cpu0 other_wakeups0 other_cpu0 seconds
  seconds=$(awk -v n="$idle_ticks" -v t="$tick_seconds" 'BEGIN { print n * t }')
  # Its first tick comes 2.5 s after start: a second in, the window is settled and the
  # span that follows holds exactly idle_ticks ticks.
  sleep 1
  still_running "$1"
  wakeups0=$(wakeups) cpu0=$(cpu_us)
  [[ -z "${3:-}" ]] || other_wakeups0=$(wakeups "$3") other_cpu0=$(cpu_us "$3")
  sleep "$seconds"
  still_running "$1"
  per_tick "$1" wakeups_per_tick "$wakeups0" "$(wakeups)"
  per_tick "$1" cpu_us_per_tick "$cpu0" "$(cpu_us)"
  [[ -z "${3:-}" ]] || {
    per_tick "$2" wakeups_per_tick "$other_wakeups0" "$(wakeups "$3")"
    per_tick "$2" cpu_us_per_tick "$other_cpu0" "$(cpu_us "$3")"
  }
}

# per_tick NAME KIND BEFORE AFTER: records the growth from BEFORE to AFTER a tick.
per_tick() {
  record "$1" "$2" "$(awk -v a="$3" -v b="$4" -v n="$idle_ticks" 'BEGIN { print (b - a) / n }')"
}

# report_two_builds: the idle samples of the builds "baseline" and "build", side by side.
report_two_builds() {
  local name
  for name in baseline build; do
    echo "  $name wakeups / tick, each run: $(paste -sd ' ' "$samples/$name.wakeups_per_tick")"
    figure "${prefix}wakeups / tick, $name" "$(rounded "$(median "$name" wakeups_per_tick)" 1)" each
    figure "${prefix}CPU / tick, $name" "$(rounded "$(median "$name" cpu_us_per_tick)" 0)" us
  done
  figure "${prefix}wakeups / tick, build - baseline" "$(rounded "$(awk \
    -v a="$(median build wakeups_per_tick)" -v b="$(median baseline wakeups_per_tick)" \
    'BEGIN { print a - b }')" 1)" each
}

# The bare window has no timer and may not wake at all at rest: its wakeups are a floor to
# subtract, not to divide by.
report_idle() {
  local name
  figure "${prefix}wakeups / tick apology-generator" \
    "$(rounded "$(median apology-generator wakeups_per_tick)" 1)" each 4.5
  figure "${prefix}wakeups / tick above bare_window" "$(rounded "$(awk \
    -v a="$(median apology-generator wakeups_per_tick)" -v b="$(median bare_window wakeups_per_tick)" \
    'BEGIN { print a - b }')" 1)" each
  figure "${prefix}CPU / tick apology-generator" \
    "$(rounded "$(median apology-generator cpu_us_per_tick)" 0)" us
  figure "${prefix}CPU / tick / xcowsay" \
    "$(ratio "$(median apology-generator cpu_us_per_tick)" "$(median xcowsay cpu_us_per_tick)")" x 0.3
  for name in bare_window xmessage xcowsay; do
    figure "${prefix}wakeups / 2.5 s idle $name" "$(rounded "$(median "$name" wakeups_per_tick)" 1)" each
    figure "${prefix}CPU / 2.5 s idle $name" "$(rounded "$(median "$name" cpu_us_per_tick)" 0)" us
  done
}
