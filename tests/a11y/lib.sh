# shellcheck shell=bash
# Helpers for the accessibility tests, on top of the end-to-end tests' own (sourced here): a
# session bus of the test's own with the accessibility bus enabled on it, shared by the
# program, the test's AT-SPI client (atspi.py) and, where a test runs one, the screen reader.
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=bus.sh
source "$(dirname "${BASH_SOURCE[0]}")/bus.sh"

# start_accessible_desktop [screen-reader]: start_desktop, then a session bus (exported) with
# the accessibility bus on it, enabled as when an assistive technology runs; "screen-reader"
# also tells applications that a screen reader is running.
start_accessible_desktop() {
  [[ -x /usr/libexec/at-spi-bus-launcher ]] ||
    fail "at-spi-bus-launcher is missing: run scripts/install-deps test"
  require_tools dbus-daemon dbus-send
  "$PYTHON" -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing: run scripts/install-deps test"
  start_desktop 1024x768
  : >"$e2e_dir/bus"
  "${tagged[@]}" dbus-daemon --session --nofork --print-address=3 3>"$e2e_dir/bus" \
    2>"$e2e_dir/dbus.log" &
  also_started+=($!)
  poll 10 test -s "$e2e_dir/bus" || fail "the session bus did not start: $(tail -3 "$e2e_dir/dbus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$e2e_dir/bus")
  export DBUS_SESSION_BUS_ADDRESS
  "${tagged[@]}" /usr/libexec/at-spi-bus-launcher --launch-immediately >"$e2e_dir/a11y-bus.log" 2>&1 &
  also_started+=($!)
  poll 10 a11y_call org.a11y.Bus.GetAddress >/dev/null ||
    fail "the accessibility bus did not start: $(tail -3 "$e2e_dir/a11y-bus.log")"
  accessibility_status IsEnabled true
  [[ "${1:-}" != screen-reader ]] || accessibility_status ScreenReaderEnabled true
}

# A build with APOLOGY_SANITIZE checks for leaks at exit, and would count what Qt's D-Bus
# connection leaves allocated: the file names those leaks, all the toolkit's own.
sanitizers=("LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(realpath \
  "$(dirname "${BASH_SOURCE[0]}")")/qt_dbus.lsan.supp")
readonly sanitizers

# start_app_on_bus [NAME=VALUE...]: start_app on the test's session bus instead of one of its
# own; app_pid is then the program itself.
start_app_on_bus() {
  "${tagged[@]}" "${plain_session[@]}" "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" \
    "${sanitizers[@]}" "$@" "$APP" >"$e2e_dir/app.out" 2>"$e2e_dir/app.err" &
  app_session_pid=$!
  app_pid=$app_session_pid
  # shellcheck disable=SC2034 # read by wait_for_exit's callers
  app_status=
}

# atspi COMMAND ARG...: the test's AT-SPI client (see atspi.py); fails with its message.
# A client that only looks and was killed by a signal (seen once under heavy load, saying
# nothing) looks again, once; one that presses is never run twice.
atspi() {
  local out status attempt
  for attempt in 1 2; do
    status=0
    out=$(timeout 60 "$PYTHON" "$ATSPI_CLIENT" "$@" 2>"$e2e_dir/atspi.err") || status=$?
    ((attempt == 1 && status > 128 && status != 124)) && [[ $1 != press ]] || break
    echo "atspi.py $1 was killed by signal $((status - 128)): asked again; it said: $(tail -3 "$e2e_dir/atspi.err")" >&2
  done
  ((status == 0)) || fail "atspi.py $1 ended with $status: $(tail -3 "$e2e_dir/atspi.err")"
  [[ -z "$out" ]] || echo "$out"
}

# Orca refuses to start while another Orca of the same user runs anywhere on the machine, on any
# display: tests (this project's, in parallel or in other checkouts) take turns by this lock.
readonly screen_reader_lock=/tmp/apology-generator-orca.lock

# How long a test waits for its turn: as long as another test with Orca may take.
readonly screen_reader_wait=$((STARTUP_SECONDS + 90))

# start_screen_reader: Orca, speaking through a speech server of the test's own whose only
# voice writes each utterance to $spoken, one a line; returns once Orca has said its first
# words. Fails, with Orca's log, where it does not.
start_screen_reader() {
  command -v orca >/dev/null || fail "orca is missing: run scripts/install-deps test"
  require_tools speech-dispatcher flock
  # Held until the test's processes, Orca among them, have all ended. The holder writes its
  # name in it.
  exec {screen_reader_turn}<>"$screen_reader_lock"
  flock -w "$screen_reader_wait" "$screen_reader_turn" ||
    fail "another test held Orca's turn for over $screen_reader_wait s: $(cat "$screen_reader_lock")"
  echo "$0 ($$) since $(date +%T)" >"$screen_reader_lock"
  spoken=$e2e_dir/spoken.txt
  local speech=$e2e_dir/speech
  mkdir -p "$speech/modules" "$e2e_dir/orca-home"
  : >"$spoken"
  # Its own socket and logs; audio to ALSA's null device, since no sound server runs.
  cat >"$speech/speechd.conf" <<CONF
CommunicationMethod "unix_socket"
SocketPath "$speech/socket"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "textlog" "sd_generic" "textlog.conf"
DefaultModule textlog
CONF
  # sd_generic puts the utterance, its quotes escaped, where \$DATA stands; it hands a long
  # one over in pieces, each beginning with the blank after a full stop.
  cat >"$speech/modules/textlog.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' '\$DATA' >> '$spoken'"
AddVoice "en" "MALE1" "en"
GenericLanguage "en" "en" "utf-8"
CONF
  export SPEECHD_ADDRESS=unix_socket:$speech/socket
  "${tagged[@]}" env HOME="$speech" speech-dispatcher -s -t 0 -C "$speech" \
    >"$e2e_dir/speechd.log" 2>&1 &
  also_started+=($!)
  poll 10 test -S "$speech/socket" ||
    fail "speech-dispatcher did not start: $(tail -3 "$e2e_dir/speechd.log")"
  "${tagged[@]}" env HOME="$e2e_dir/orca-home" orca --debug-file="$e2e_dir/orca.log" \
    >"$e2e_dir/orca.out" 2>&1 &
  also_started+=($!)
  local orca_pid=$!
  poll "$STARTUP_SECONDS" test -s "$spoken" || {
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended as it started: $(tail -3 "$e2e_dir/orca.out")"
    fail "Orca said nothing within $STARTUP_SECONDS s of starting: $(tail -3 "$e2e_dir/orca.log")"
  }
}
