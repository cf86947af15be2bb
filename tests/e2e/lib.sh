# shellcheck shell=bash
# Helpers for the end-to-end tests, sourced by each test script. A test starts its own Xvfb
# and openbox, runs the real program on them inside a private session bus, looks at it from
# outside as a desktop would (xprop, xwininfo, xwd, xdotool) and stops everything it started,
# also when a check fails. Every wait polls against a deadline, so a test never hangs.
set -euo pipefail
# Sourced once, also where a test sources the helpers of two kinds of desktop.
[[ -z "${e2e_helpers_sourced:-}" ]] || return 0
e2e_helpers_sourced=yes

# The program runs as on a plain desktop: nothing from the caller's session leaks in.
readonly plain_session=(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
  -u AT_SPI_BUS_ADDRESS -u DBUS_SESSION_BUS_ADDRESS -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS
  -u QT_AUTO_SCREEN_SCALE_FACTOR -u QT_ENABLE_HIGHDPI_SCALING -u QT_FONT_DPI)

# shellcheck disable=SC2034 # read by the test scripts
readonly APP_TITLE="Vantrobe apology generator"
# shellcheck disable=SC2034 # read by the test scripts
readonly LABEL_AREA=177x56+0+192 # the speech label's visible part, in the window's pixels
readonly CONVERT=/usr/bin/convert # /usr/local/bin may hold a stand-in that lacks most options

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

skip() {
  echo "SKIP: $*"
  exit 77
}

now_ms() { date +%s%3N; }

# How long a desktop, a compositor or a screen reader may take to start on a loaded 2-core
# machine, in seconds. One installed that has not started by then fails the test, with its log.
# shellcheck disable=SC2034 # read by the desktops' helpers
readonly STARTUP_SECONDS=60

# xclient COMMAND...: an X client call that gives up after 10 s, should the server stop answering.
xclient() { timeout 10 "$@"; }

# Runs CONDITION... every 0.1 s until it succeeds or SECONDS have passed; returns its status.
poll() {
  local seconds=$1
  shift
  local deadline=$(($(now_ms) + seconds * 1000))
  until "$@"; do
    (($(now_ms) < deadline)) || return 1
    sleep 0.1
  done
}

# require_tools TOOL...: fails, naming the first tool that is not installed.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps test"
  done
}

# Everything a test starts carries this variable, so that whatever is still running at the end
# can be found, daemons that detached from their parent included.
# (An array, not a function: started with & a function would run in a subshell of its own,
# and $! would name that subshell.)
e2e_tag=
tagged=()

tagged_processes() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    grep -qzx "APOLOGY_E2E_RUN=$e2e_tag" "$environ" 2>/dev/null && echo "$pid"
  done
  return 0
}

no_tagged_processes() { [[ -z "$(tagged_processes)" ]]; }

e2e_dir=
xvfb_pid=
openbox_pid=
compositor_pid= # Wayland compositors (pids), where a test runs them instead of Xvfb and openbox
app_session_pid=
app_pid=
app_status=
also_started=() # further processes a test started, stopped after the program, the last first

# start_desktop WIDTHxHEIGHT: a fresh Xvfb on a free display number, openbox managing it;
# exports DISPLAY.
start_desktop() {
  local size=$1 server
  for server in Xvfb openbox; do
    command -v "$server" >/dev/null || skip "$server is not installed (scripts/install-deps test)"
  done
  require_tools xprop
  begin_run

  start_xvfb "$size"
  poll 10 xclient xprop -root -len 0 _NET_SUPPORTED >/dev/null 2>&1 ||
    fail "Xvfb on $DISPLAY does not answer ($(server_state)): $(tail -3 "$e2e_dir/xvfb.log")"
  start_openbox
}

# start_openbox: openbox managing the Xvfb on $DISPLAY.
start_openbox() {
  "${tagged[@]}" openbox --config-file /etc/xdg/openbox/rc.xml >"$e2e_dir/openbox.log" 2>&1 &
  openbox_pid=$!
  poll 20 openbox_is_managing ||
    fail "openbox did not start on $DISPLAY ($(server_state)): $(tail -3 "$e2e_dir/openbox.log")"
}

# begin_run: the test's own directory, with a private runtime directory (exported), the tag for
# everything it starts, and the traps that stop it all at the end.
begin_run() {
  e2e_dir=$(mktemp -d "${TMPDIR:-/tmp}/apology-e2e.XXXXXX")
  e2e_tag=$(basename "$e2e_dir")
  tagged=(env "APOLOGY_E2E_RUN=$e2e_tag")
  trap on_exit EXIT
  trap 'exit 1' INT TERM HUP
  mkdir -m 700 "$e2e_dir/runtime"
  export XDG_RUNTIME_DIR=$e2e_dir/runtime
}

server_state() {
  kill -0 "$xvfb_pid" 2>/dev/null && echo "Xvfb $xvfb_pid running" || echo "Xvfb $xvfb_pid ended"
}

# Xvfb's lock file settles who gets a display number, also against servers that other
# tools start; a server that loses the number ends at once and the next one is tried. A random
# start keeps parallel tests from queueing on the same numbers.
start_xvfb() {
  local n _
  for _ in $(seq 50); do
    n=$((200 + RANDOM % 800))
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    : >"$e2e_dir/display"
    # -displayfd: the server writes its number there once it accepts connections. -noreset:
    # otherwise, each time its last client leaves, it resets and refuses connections a while.
    "${tagged[@]}" Xvfb ":$n" -displayfd 3 -noreset -screen 0 "${1}x24" -dpi 96 -nolisten tcp \
      3>"$e2e_dir/display" 2>"$e2e_dir/xvfb.log" &
    xvfb_pid=$!
    poll 20 xvfb_ready_or_ended || fail "Xvfb on :$n did not get ready: $(tail -3 "$e2e_dir/xvfb.log")"
    if grep -qx "$n" "$e2e_dir/display"; then
      export DISPLAY=:$n
      return 0
    fi
    wait "$xvfb_pid" || true
    xvfb_pid=
  done
  fail "found no free display number for Xvfb: $(tail -3 "$e2e_dir/xvfb.log")"
}

xvfb_ready_or_ended() { [[ -s "$e2e_dir/display" ]] || ! kill -0 "$xvfb_pid" 2>/dev/null; }

openbox_is_managing() { xclient xprop -root _OPENBOX_PID 2>/dev/null | grep -q "= $openbox_pid\$"; }

# start_app [NAME=VALUE...] [-- COMMAND...]: the program under test in its own session bus, as
# a desktop session has one; the variables are set for it on top of the plain session. COMMAND,
# "$APP" by default, starts it with arguments or under a launcher (valgrind, env); app_pid is
# then the launcher's process, which runs the program or has become it.
start_app() {
  local variables=() command=("$APP")
  while (($# > 0)) && [[ $1 != -- ]]; do
    variables+=("$1")
    shift
  done
  (($# == 0)) || command=("${@:2}")
  require_tools dbus-run-session xdotool xwininfo xwd xlogo "$CONVERT"
  "${tagged[@]}" "${plain_session[@]}" "${variables[@]}" dbus-run-session -- "${command[@]}" \
    >"$e2e_dir/app.out" 2>"$e2e_dir/app.err" &
  app_session_pid=$!
  app_status=
  poll 10 find_app_pid || fail "the program did not start: ${command[*]}"
}

# The session's child that is not its bus; a child still between fork and exec counts as neither.
find_app_pid() {
  local child exe
  for child in $(pgrep -P "$app_session_pid"); do
    exe=$(readlink "/proc/$child/exe" 2>/dev/null) || continue
    case ${exe##*/} in
      dbus-daemon | dbus-run-session) continue ;;
    esac
    app_pid=$child
    return 0
  done
  return 1
}

app_running() { kill -0 "$app_session_pid" 2>/dev/null; }

# wait_for_exit SECONDS: sets app_status to the program's exit code, or fails.
wait_for_exit() {
  poll "$1" eval '! app_running' || fail "the program was still running $1 s later"
  app_status=0
  # shellcheck disable=SC2034 # read by the test scripts
  wait "$app_session_pid" || app_status=$?
  app_session_pid=
}

app_stderr() { grep -v 'dbus-daemon\[' "$e2e_dir/app.err" || true; }

app_said_something() { [[ -n "$(app_stderr)" ]]; }

# start_with_window_captured [NAME=VALUE...] [-- COMMAND...]: start_captured on a fresh
# 1024 x 768 desktop.
start_with_window_captured() {
  start_desktop 1024x768
  start_captured "$@"
}

# start_found [NAME=VALUE...] [-- COMMAND...]: start_found_by start_app.
start_found() { start_found_by start_app "$@"; }

# start_found_by STARTER ARG...: STARTER ARG... starts the program (start_app, or a desktop's
# own); sets window (its id) and start_position, read before the first tick can have come. That
# is 2.5 s after the window is up: a place read later than 2.5 s after the start may be a tick's
# (a machine under heavy load), so the program is then started again; the third start's place is
# taken as it is found.
start_found_by() {
  local attempt started found
  for attempt in 1 2 3; do
    started=$(now_ms)
    "$@"
    window=$(wait_for_window "$APP_TITLE")
    start_position=$(window_position "$window")
    found=$(($(now_ms) - started))
    ((found < 2500 || attempt == 3)) && return 0
    echo "the window was found $found ms after its start, and may have ticked: started again"
    stop_app
  done
}

# start_captured [NAME=VALUE...] [-- COMMAND...]: start_found, and snapshots the window, before
# its first tick, into $e2e_dir/start.png; a window that jumped meanwhile (a snapshot slowed by
# heavy load) is started again, up to three times.
start_captured() {
  local attempt
  for attempt in 1 2 3; do
    start_found "$@"
    snapshot_drawn "$window" "$e2e_dir/start.png"
    [[ $(window_position "$window") == "$start_position" ]] && return 0
    echo "the window jumped while it was being captured: started again"
    ((attempt == 3)) || stop_app
  done
  fail "the window jumped while it was being captured, three times: the start state was over too soon to check"
}

# wait_for_window TITLE: prints the id of the one visible window with that exact title; the
# program may take as long to start as a desktop (under valgrind, on a loaded machine).
wait_for_window() {
  local ids
  poll "$STARTUP_SECONDS" window_titled "$1" >/dev/null || {
    app_running || fail "the program ended before showing \"$1\": $(app_stderr)"
    fail "no window titled \"$1\" appeared"
  }
  ids=$(window_titled "$1")
  [[ $(wc -l <<<"$ids") -eq 1 ]] || fail "more than one window titled \"$1\": $ids"
  echo "$ids"
}

window_titled() {
  local ids
  ids=$(xclient xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) || return 1
  [[ -n "$ids" ]] && echo "$ids"
}

# The top-level windows openbox manages, one decimal id a line, bottom of the stack first.
managed_windows() {
  local id
  for id in $(xclient xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*'); do
    echo $((id))
  done
}

# window_position ID: "X Y", the client's absolute upper-left corner.
window_position() {
  window_info "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                          END {print x, y}'
}

window_info() {
  local info
  if ! info=$(xclient xwininfo -id "$1" 2>&1); then
    app_running || fail "the program ended while its window was being watched"
    fail "cannot read window $1: $(tail -1 <<<"$info")"
  fi
  echo "$info"
}

# wait_for_jump ID FROM SECONDS: prints the position the window jumped to from FROM.
wait_for_jump() {
  poll "$3" moved_from "$1" "$2" || return 1
  # A tick moves the row, then the column: let the second move land.
  sleep 0.2
  window_position "$1"
}

moved_from() {
  local now
  now=$(window_position "$1") || return 0 # the reason is told; stop waiting
  [[ "$now" != "$2" ]]
}

# wait_for_tick FROM SEEN SECONDS WxH COMMAND...: waits until COMMAND (which prints "X Y") no
# longer prints FROM, last seen at SEEN (ms since the epoch), then prints "X Y HH:MM:SS.cc MS":
# the new place, the clock reading, among those since FROM was last seen, whose tick puts the
# window there on a WxH primary screen, and when the place was seen. The window's tick clock
# cannot be seen from outside, so this is the check that a tick put the window where the core
# asked; it fails when no reading does. Needs $APOLOGY, the command.
wait_for_tick() {
  local from=$1 last_seen=$2 seconds=$3 screen=$4 seen until_ms position reading deadline
  shift 4
  deadline=$(($(now_ms) + seconds * 1000))
  while seen=$(now_ms) && position=$("$@") && [[ "$position" == "$from" ]]; do
    last_seen=$seen
    (($(now_ms) < deadline)) || return 1
    sleep 0.1
  done
  : "${last_seen:=$now}"
  # A tick moves the row, then the column: let the second move land.
  sleep 0.2
  # A read takes a while on a loaded machine: the place is the one somewhere between the two.
  seen=$(now_ms)
  position=$("$@")
  until_ms=$(now_ms)
  # The window reads the clock a little before its moves reach the server. The tick may have
  # come before this call: the search for the last one took long (a slow, loaded machine).
  reading=$(tick_reading "$position" $((last_seen - 1000)) "$until_ms" "$screen") ||
    fail "the window went to ($position), where no tick between $(clock_reading_at $((last_seen - 1000))) and $(clock_reading_at "$until_ms") puts it on $screen"
  echo "$position $reading $seen"
}

# next_tick N WxH COMMAND...: wait_for_tick from $position, last seen at $position_seen (or now),
# within 4 s (a tick is due 2.5 s after the last; a nested compositor under heavy load was seen
# to show it more than 3 s after); sets position to where tick N put the window, position_seen
# to when, and reading to the clock reading that puts it there.
position_seen=
next_tick() {
  local landed column row
  # (Assigned first: a failure inside would not stop a read from a here-string.)
  landed=$(wait_for_tick "$position" "${position_seen:-$(now_ms)}" 4 "$2" "${@:3}") ||
    fail "tick $1 did not move the window from ($position) to where the core puts it within 4 s"
  read -r column row reading position_seen <<<"$landed"
  position="$column $row"
}

# clock_reading_at MS: the local time of day at MS (since the epoch) as "HH:MM:SS.cc".
clock_reading_at() { date -d "@$(($1 / 1000)).$(printf %03d $(($1 % 1000)))" +%H:%M:%S.%2N; }

# tick_reading "X Y" FROM_MS TO_MS WxH: the latest clock reading (within the day) from FROM_MS
# to TO_MS whose tick puts the window's top-left corner at X Y on a WxH screen. The command runs
# once a hundredth, as many at a time as there are processors.
tick_reading() { tick_readings "$@" | tail -1 | grep .; }

# tick_readings "X Y" FROM_MS TO_MS WxH: every such reading, earliest first. X may be a pattern
# of sed's, such as [0-9]*.
tick_readings() {
  local position=$1 screen=$4 zone hundredths column row
  [[ -x "${APOLOGY:-}" ]] || fail "APOLOGY, the path of the apology command, is not set"
  read -r column row <<<"$position"
  # The readings count hundredths of the local day: the zone's offset, +HHMM, in hundredths.
  zone=$(date +%z)
  zone=$(((10#${zone:1:2} * 3600 + 10#${zone:3:2} * 60) * 100 * ${zone:0:1}1))
  for ((hundredths = $2 / 10 + zone; hundredths <= $3 / 10 + zone; hundredths++)); do
    printf '%02d:%02d:%02d.%02d\n' $((hundredths / 360000 % 24)) $((hundredths / 6000 % 60)) \
      $((hundredths / 100 % 60)) $((hundredths % 100))
  done | xargs -P "$(nproc)" -n 1 "$APOLOGY" --screen "$screen" --json --at |
    sed -n "s/^{\"clock\":\"\([0-9:.]*\)\".*\"top\":$row,\"left\":$column,.*/\1/p" | sort
}

# accept_then_ok ID: clicks Accept in the window ID, waits until a window of the program's other
# than ID (the credit box) has the keyboard focus, presses Return there (OK, the box's default
# button), and fails unless the program then ends with 0.
accept_then_ok() {
  xclient xdotool mousemove --window "$1" 44 168 click 1
  poll 5 other_window_has_focus "$1" || fail "clicking Accept opened no window that took the keyboard focus"
  xclient xdotool key Return
  wait_for_exit 5
  ((app_status == 0)) || fail "OK in the credit box ended the program with exit code $app_status, not 0"
}

other_window_has_focus() {
  local active
  active=$(xclient xdotool getactivewindow 2>/dev/null) || return 1
  [[ "$active" != "$1" ]] && xclient xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -qx "$active"
}

# label_changed ID BEFORE: the speech label in the window ID no longer shows what the snapshot
# BEFORE shows.
label_changed() {
  snapshot "$1" "$e2e_dir/label-now.png"
  ! "$CONVERT" "$2" "$e2e_dir/label-now.png" -crop "$LABEL_AREA" +repage \
    -metric AE -compare -format '%[distortion]' info: | grep -qx 0
}

# process_cpu_us PID: the CPU time all the process's threads have run, in microseconds
# (schedstat counts nanoseconds; utime and stime count whole 10 ms clock ticks).
process_cpu_us() {
  awk '{ s += $1 } END { print s / 1000 }' /proc/"$1"/task/*/schedstat 2>/dev/null || true
}

# window_size ID: "WIDTH HEIGHT" of the client area.
window_size() {
  window_info "$1" | awk '/^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print w, h}'
}

# window_property ID NAME: the value after "=", or nothing when the property is not set.
window_property() {
  xclient xprop -id "$1" "$2" | sed -n 's/^[^=]*= //p'
}

# snapshot ID FILE: what the screen shows inside the window's client area, as a PNG; the
# whole screen for the ID "root".
snapshot() {
  local which=(-id "$1")
  [[ "$1" != root ]] || which=(-root)
  xclient xwd -silent "${which[@]}" >"$2.xwd" || fail "could not capture window $1"
  "$CONVERT" "xwd:$2.xwd" "png:$2"
  rm -f "$2.xwd"
}

# snapshot_drawn ID FILE: snapshot, once the window has drawn itself. Mapped is not drawn: on a
# busy machine the first capture can still show what lay beneath. The label's far corner is
# yellow once the form has painted; the checks that follow tell what is wrong if it never is.
snapshot_drawn() {
  poll 2 drawn_in_snapshot "$1" "$2" || true
}

drawn_in_snapshot() {
  local width height
  snapshot "$1" "$2"
  read -r width height <<<"$(window_size "$1")"
  [[ $(pixel_at "$2" $((width - 2)) $((height - 2))) == 255,255,0 ]]
}

# pixel_at FILE X Y: "R,G,B" (0..255) of one pixel of a snapshot.
pixel_at() {
  "$CONVERT" "$1" -crop "1x1+$2+$3" +repage \
    -format '%[fx:round(255*r)],%[fx:round(255*g)],%[fx:round(255*b)]' info:
}

# region_colours FILE GEOMETRY: the distinct colours of a region (WxH+X+Y), "R,G,B" a line,
# the most frequent first.
region_colours() {
  "$CONVERT" "$1" -crop "$2" +repage -depth 8 -format %c histogram:info:- | sort -rn |
    sed -n 's/.*( *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)).*/\1,\2,\3/p'
}

dominant_colour() { region_colours "$@" | sed -n 1p; }

# ink_box FILE GEOMETRY: "WIDTHxHEIGHT+X+Y" around the dark pixels (text) of a region, or
# nothing when the region holds none.
ink_box() {
  "$CONVERT" "$1" -crop "$2" +repage -colorspace gray -threshold 75% -negate -trim \
    -format '%w %h %X %Y' info: 2>/dev/null | awk '$1 > 1 || $2 > 1 {print $1 "x" $2 $3 $4}'
}

# stop_desktop: ends the program, openbox and Xvfb (or the compositor) by the ids they were
# started with, then checks that nothing the test started is left running; whatever is, is
# reported and killed.
stop_desktop() {
  local leftovers=() i
  [[ -n "$e2e_tag" ]] || return 0
  stop_app
  for ((i = ${#also_started[@]} - 1; i >= 0; i--)); do stop_by_pid "${also_started[i]}"; done
  stop_by_pid "$openbox_pid"
  stop_by_pid "$xvfb_pid"
  local pid
  for pid in $compositor_pid; do stop_by_pid "$pid"; done # a test may run more than one
  if ! poll 5 no_tagged_processes; then
    mapfile -t leftovers < <(tagged_processes)
    echo "$(basename "$0"): left running, now stopped:" >&2
    ps -o pid=,args= -p "$(IFS=,; echo "${leftovers[*]}")" >&2 || true
    kill -KILL "${leftovers[@]}" 2>/dev/null || true
  fi
  rm -rf "$e2e_dir"
  e2e_tag='' xvfb_pid='' openbox_pid='' compositor_pid='' app_session_pid='' app_pid=''
  also_started=()
  ((${#leftovers[@]} == 0))
}

# stop_app: ends the program, so that the test can start it again.
stop_app() {
  [[ -n "$app_session_pid" ]] || return 0
  # dbus-run-session stops its bus when its child ends; killed itself, it would leave it behind.
  [[ -z "$app_pid" ]] || ! ours "$app_pid" || kill "$app_pid" 2>/dev/null || true
  poll 5 eval '! app_running' || ! ours "$app_pid" || kill -KILL "$app_pid" 2>/dev/null || true
  wait "$app_session_pid" 2>/dev/null || true
  app_session_pid='' app_pid=''
}

# ours PID: PID runs as this script's child or as a process tagged as this test's. A process
# that has ended leaves its pid free, and when every test runs at once pids come round within
# seconds: one now another test's is never signalled (that ended another test with "Terminated").
ours() {
  [[ $(ps -o ppid= -p "$1" 2>/dev/null | tr -d ' ') == "$$" ]] ||
    grep -qzx "APOLOGY_E2E_RUN=$e2e_tag" "/proc/$1/environ" 2>/dev/null
}

stop_by_pid() {
  [[ -n "$1" ]] || return 0
  ! ours "$1" || kill "$1" 2>/dev/null || true
  poll 5 eval "! ours $1" || kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

on_exit() {
  local status=$?
  if ((status != 0 && status != 77)) && [[ -n "$(app_stderr 2>/dev/null)" ]]; then
    echo "the program's stderr:" >&2
    app_stderr | tail -20 >&2
  fi
  stop_desktop || {
    echo "FAIL: processes were left running" >&2
    status=1
  }
  exit "$status"
}
