# shellcheck shell=bash
# The Win32 window under Wine beside its floor, the bare Win32 window, and beside the Qt window
# on Linux, on the one Xvfb with openbox, in turn run by run: start-up (fork+exec of wine to
# the window mapped) and the idle cost of the program's own process, all its threads, a tick;
# the prefix's wineserver over the same spans, for information; and the size of the .exe files.
# The bare window does not tick; the same bare window making the window's two moves each tick
# (win32-bare-jumps) shows what a tick's moves alone cost under Wine. With
# BENCH_WINDOWS_BASELINE=DIR, another Windows build tree's window runs beside this one's
# (win32-window-baseline), for a change to the window.
set -euo pipefail
source bench/desktop.sh
desktop_step "${BASH_SOURCE[0]}"
# shellcheck source=../tests/windows/wine.sh
source tests/windows/wine.sh

measured=(win32-window win32-bare-window win32-bare-jumps apology-generator)
windows_programs=(win32-window win32-bare-window win32-bare-jumps)
[[ -z "${BENCH_WINDOWS_BASELINE:-}" ]] || windows_programs+=(win32-window-baseline)
measured+=("${windows_programs[@]:3}")
readonly measured windows_programs
for exe in "${!windows_exe[@]}"; do
  [[ -f "${windows_exe[$exe]}" ]] || {
    skipped windows "not built: ${windows_exe[$exe]} (make bench builds it)"
    exit 0
  }
done

# The size a release ships: the .exe without its symbols (a release build links with -s).
stripped_kib() {
  x86_64-w64-mingw32-strip -o "$samples/stripped.exe" "$1"
  awk -v bytes="$(stat -c %s "$samples/stripped.exe")" 'BEGIN { printf "%.0f\n", bytes / 1024 }'
}
figure "size apology-generator.exe, stripped" "$(stripped_kib "${windows_exe[win32-window]}")" KiB 400
figure "size apology.exe, stripped" "$(stripped_kib "$windows_build/cli/apology.exe")" KiB 512
figure "size win32_bare_window.exe, stripped" "$(stripped_kib "${windows_exe[win32-bare-window]}")" KiB

# A prefix of the step's own, from the Windows build's template, its server and services started
# once; only the Windows programs run in it (the Qt window keeps the step's own home).
export APOLOGY_WINE_DIR=$windows_build/wine
declare -A kept_env=()
for variable in WINEPREFIX HOME TMPDIR XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME; do
  kept_env[$variable]=${!variable-}
done
wine_prefix "$APOLOGY_WINE_DIR/bench"
# Its services away from the step's session bus: one of them (a winedevice.exe) joins the bus
# when there is one, and every program start then took 1-4 s instead of 0.4-1 s.
(
  unset DBUS_SESSION_BUS_ADDRESS
  wine_start
)

# The prefix's wineserver, the one that works in the folder named after the prefix's device and
# inode.
read -r device inode <<<"$(stat -c '%d %i' "$WINEPREFIX")"
server_folder=$(printf 'server-%x-%x' "$device" "$inode")
server_pid=
for pid in $(pgrep wineserver); do
  [[ $(basename "$(readlink "/proc/$pid/cwd")") != "$server_folder" ]] || server_pid=$pid
done
[[ -n "$server_pid" ]] || { echo "found no wineserver working in $server_folder" >&2; exit 1; }

wine_command=(env)
for variable in "${!kept_env[@]}"; do
  wine_command+=("$variable=${!variable}")
  if [[ -n "${kept_env[$variable]}" ]]; then export "$variable=${kept_env[$variable]}"; else unset "$variable"; fi
done
wine_command+=(wine)

for name in "${windows_programs[@]}"; do
  start_program "$name"
  stop_program
done

# measure NAME: one start-up and one idle sample of the program, and of the wineserver beside
# a Windows program.
measure() {
  start_program "$1"
  record "$1" startup_us "$started_us"
  if [[ $1 == win32-* ]]; then
    idle_sample "$1" "$1.wineserver" "$server_pid"
  else
    idle_sample "$1"
  fi
  stop_program
}

for ((run = 0; run < runs; run++)); do
  for name in $(in_turn "$run" "${measured[@]}"); do
    measure "$name"
  done
done
save_samples windows.json startup_us wakeups_per_tick cpu_us_per_tick

ms() { rounded "$(awk -v us="$(median "$1" startup_us)" 'BEGIN { print us / 1000 }')" 1; }
for name in "${measured[@]}"; do
  figure "start-up $name" "$(ms "$name")" ms
done
figure "start-up win32-window / win32-bare-window" \
  "$(ratio "$(median win32-window startup_us)" "$(median win32-bare-window startup_us)")" x 1.10
figure "start-up win32-window / Qt window" \
  "$(ratio "$(median win32-window startup_us)" "$(median apology-generator startup_us)")" x

# Per tick for the windows that tick, per 2.5 s for the bare window.
for name in "${measured[@]}" "${windows_programs[@]/%/.wineserver}"; do
  figure "wakeups / tick $name" "$(rounded "$(median "$name" wakeups_per_tick)" 1)" each
  figure "CPU / tick $name" "$(rounded "$(median "$name" cpu_us_per_tick)" 0)" us
done
# The bare window may not wake at all at rest: its wakeups are a floor to subtract, and a ratio
# only where it has some.
window_wakeups=$(median win32-window wakeups_per_tick)
bare_wakeups=$(median win32-bare-window wakeups_per_tick)
figure "wakeups / tick win32-window above the bare window" \
  "$(rounded "$(awk -v a="$window_wakeups" -v b="$bare_wakeups" 'BEGIN { print a - b }')" 1)" each
if awk -v b="$bare_wakeups" 'BEGIN { exit !(b > 0) }'; then
  figure "wakeups / tick win32-window / win32-bare-window" \
    "$(ratio "$window_wakeups" "$bare_wakeups")" x 1.10
fi
figure "wakeups / tick win32-window / win32-bare-jumps" \
  "$(ratio "$window_wakeups" "$(median win32-bare-jumps wakeups_per_tick)")" x 1.10
figure "CPU / tick win32-window / win32-bare-jumps" \
  "$(ratio "$(median win32-window cpu_us_per_tick)" "$(median win32-bare-jumps cpu_us_per_tick)")" x
figure "wakeups / tick win32-window / Qt window" \
  "$(ratio "$window_wakeups" "$(median apology-generator wakeups_per_tick)")" x
if [[ -n "${BENCH_WINDOWS_BASELINE:-}" ]]; then
  baseline_wakeups=$(median win32-window-baseline wakeups_per_tick)
  figure "wakeups / tick win32-window above win32-window-baseline" \
    "$(rounded "$(awk -v a="$window_wakeups" -v b="$baseline_wakeups" 'BEGIN { print a - b }')" 1)" each
  figure "wakeups / tick win32-window / win32-window-baseline" "$(ratio "$window_wakeups" "$baseline_wakeups")" x
  figure "CPU / tick win32-window / win32-window-baseline" \
    "$(ratio "$(median win32-window cpu_us_per_tick)" "$(median win32-window-baseline cpu_us_per_tick)")" x
  figure "start-up win32-window / win32-window-baseline" \
    "$(ratio "$(median win32-window startup_us)" "$(median win32-window-baseline startup_us)")" x
fi
