# shellcheck shell=bash
# Helpers for the reliability tests, on top of the end-to-end tests' own (sourced here): the
# program under a launcher such as valgrind, the credit box, and the CPU time a process has used.
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# start_app_under LAUNCHER...: start_app, with the program started by LAUNCHER (valgrind, env);
# app_pid is then the launcher's process, which runs the program or has become it.
start_app_under() {
  require_tools dbus-run-session xdotool xwininfo
  "${tagged[@]}" "${plain_session[@]}" dbus-run-session -- "$@" "$APP" \
    >"$e2e_dir/app.out" 2>"$e2e_dir/app.err" &
  app_session_pid=$!
  # shellcheck disable=SC2034 # read by wait_for_exit's callers
  app_status=
  poll 10 find_launcher_pid || fail "the program did not start under $1"
}

# The session's child that is not its bus; a child still between fork and exec counts as neither.
find_launcher_pid() {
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
