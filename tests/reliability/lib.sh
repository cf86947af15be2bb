# shellcheck shell=bash
# Helpers for the reliability tests, on top of the end-to-end tests' own (sourced here): a
# desktop whose screen changes size, the credit box, and the CPU time a process has used.
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# open_credit_box WINDOW: clicks Accept and prints the id of the one window that opens. Call it
# right after a jump, while the window stays put.
open_credit_box() {
  local before box
  before=$(managed_windows)
  xclient xdotool mousemove --window "$1" 44 168 click 1
  poll 10 windows_added_to "$before" >/dev/null || fail "clicking Accept opened no window"
  box=$(windows_added_to "$before")
  [[ $(wc -l <<<"$box") -eq 1 ]] || fail "clicking Accept opened more than one window: $box"
  echo "$box"
}

windows_added_to() { managed_windows | grep -vxF "$1"; }

# cpu_ticks PID: the user and system time the process has used, in clock ticks.
cpu_ticks() {
  local stat fields
  stat=$(<"/proc/$1/stat") || return 1
  # The command name, in parentheses, may hold spaces: count the fields after it.
  read -ra fields <<<"${stat##*) }"
  echo $((fields[11] + fields[12]))
}

xephyr_pid=
nested_openbox_pid=

# start_resizable_desktop WIDTHxHEIGHT: openbox on an Xephyr screen that xrandr can resize,
# Xephyr's window shown on a larger Xvfb desktop; exports DISPLAY as Xephyr's.
start_resizable_desktop() {
  command -v Xephyr >/dev/null || skip "Xephyr is not installed (scripts/install-deps test)"
  require_tools xrandr
  # Room for the largest screen, 1024 x 768, with openbox's frame around it.
  start_desktop 1280x1024
  trap stop_resizable_desktop EXIT
  : >"$e2e_dir/nested-display"
  # Without a display number the server takes the first free one and writes it to -displayfd.
  "${tagged[@]}" Xephyr -displayfd 3 -noreset -resizeable -screen "$1" -nolisten tcp \
    3>"$e2e_dir/nested-display" 2>"$e2e_dir/xephyr.log" &
  xephyr_pid=$!
  poll 20 xephyr_ready_or_ended || fail "Xephyr did not get ready: $(tail -3 "$e2e_dir/xephyr.log")"
  [[ -s "$e2e_dir/nested-display" ]] || fail "Xephyr ended: $(tail -3 "$e2e_dir/xephyr.log")"
  DISPLAY=:$(<"$e2e_dir/nested-display")
  export DISPLAY

  "${tagged[@]}" openbox --config-file /etc/xdg/openbox/rc.xml >"$e2e_dir/nested-openbox.log" 2>&1 &
  nested_openbox_pid=$!
  poll 20 nested_openbox_is_managing ||
    fail "openbox did not start on Xephyr's $DISPLAY: $(tail -3 "$e2e_dir/nested-openbox.log")"
}

xephyr_ready_or_ended() {
  [[ -s "$e2e_dir/nested-display" ]] || ! kill -0 "$xephyr_pid" 2>/dev/null
}

nested_openbox_is_managing() { openbox_pid=$nested_openbox_pid openbox_is_managing; }

# The program, then the nested desktop, then the host's as after any test.
stop_resizable_desktop() {
  local status=$?
  set +e
  stop_app
  stop_by_pid "$nested_openbox_pid"
  stop_by_pid "$xephyr_pid"
  nested_openbox_pid='' xephyr_pid=''
  (exit "$status") # on_exit takes the test's status from $?
  on_exit
}

# screen_size: "WIDTH HEIGHT" of $DISPLAY's screen.
screen_size() { xclient xdotool getdisplaygeometry; }
