#!/usr/bin/env bash
# What the window makes of a sway socket that floods, lies or stops: on a plain Xvfb whose root
# carries what sway's XWayland window manager puts there (the stand-in manages no window, so X11
# moves land as asked), with SWAYSOCK naming a fake peer that behaves as CASE says. Each case
# ends with one line on stderr, without control characters, saying why the window gives up
# sway's IPC (for a peer that says it moved the window, the line that the window manager keeps
# it in place), by the tick after the first command; meanwhile the window stays below 5 % of a
# core and its resident memory grows by less than 16 MiB. Then it jumps through X11 where the
# core puts it (or, kept in place, stays put and goes on with its label).
usage="usage: sway_channel.sh PATH-TO-apology-generator PATH-TO-apology PATH-TO-xwayland_wm_stand_in CASE"
APP=${1:?$usage}
APOLOGY=${2:?$usage}
STAND_IN=${3:?$usage}
case=${4:?$usage}
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

readonly kept_in_place="the window manager has not moved the window as asked, so the window does not jump"
# What the window says, after "apology-generator: ", for each case the peer plays.
declare -A says=(
  [flood]="sway sent a reply to no command"
  [unsolicited]="sway sent a reply to no command"
  [huge-length]="sway's reply is too long (4294967280 bytes)"
  [bad-magic]="sway's reply is not an IPC message (it begins 69332d697058)"
  [close-mid-message]="sway closed its connection (in the middle of a reply)"
  [never-reads]="sway did not answer a move (within 1000 ms)"
  [never-answers]="sway did not answer a move (within 1000 ms)"
  [refuses-then-closes]="sway refused the move ('bad??[31mred')"
  [success-without-moving]=$kept_in_place
  [no-results]="sway's reply answers too few commands (0 of 2)"
  [one-result-for-two]="sway's reply answers too few commands (1 of 2)"
  [three-results-for-two]="sway's reply answers commands it was not sent (3 results for 2 commands)"
  # Cut as every quoted value is, at its 80th character, with an ellipsis.
  [long-not-a-list]="sway's reply is not a list of results ('{\"result\":\"$(printf '\xc3\xa9%.0s' {1..69})"$'\xe2\x80\xa6'"')"
)
[[ -n "${says[$case]+set}" ]] || fail "$usage"
readonly max_cpu_percent=5 max_growth_kib=$((16 * 1024))

command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/install-deps test)"
require_tools xprop /usr/bin/python3
begin_run
start_xvfb 1024x768
"${tagged[@]}" "$STAND_IN" >"$e2e_dir/stand-in.out" 2>&1 &
also_started+=($!)
poll 10 grep -qx ready "$e2e_dir/stand-in.out" ||
  fail "the stand-in for sway's XWayland window manager did not start: $(cat "$e2e_dir/stand-in.out")"
socket=$e2e_dir/sway-ipc.sock
"${tagged[@]}" /usr/bin/python3 "$(dirname "$0")/fake_sway_ipc.py" "$socket" "$e2e_dir/peer.log" \
  "$case" 2>"$e2e_dir/peer.err" &
also_started+=($!)
poll 10 test -S "$socket" || fail "the fake sway did not listen: $(cat "$e2e_dir/peer.err")"

start_app SWAYSOCK="$socket"
window=$(wait_for_window "$APP_TITLE")
poll 5 grep -qx connected "$e2e_dir/peer.log" ||
  fail "the window did not connect to the fake sway by its first tick; its stderr: $(app_stderr)"
# From here on: the peak resident size anew, and the CPU time.
echo 5 >"/proc/$app_pid/clear_refs"
rss_kib() { awk -v name="$1:" '$1 == name { print $2 }' "/proc/$app_pid/status"; }
start_rss=$(rss_kib VmRSS) start_cpu=$(process_cpu_us "$app_pid") start_ms=$(now_ms)

poll 5 app_said_something ||
  fail "the window said nothing by the tick after its first command to the fake sway"
# Anything else it says comes with the line.
sleep 0.2
lines=$(app_stderr)
[[ "$lines" == "apology-generator: ${says[$case]}"* && $(wc -l <<<"$lines") -eq 1 ]] ||
  fail "the window did not say \"${says[$case]}\" on one line; its stderr: $lines"
! LC_ALL=C grep -q '[[:cntrl:]]' <<<"$lines" || fail "the window's line holds control characters: $lines"

position=$(window_position "$window")
if [[ $case == success-without-moving ]]; then
  snapshot "$window" "$e2e_dir/said.png"
  commands=$(wc -l <"$e2e_dir/peer.log")
  poll 3 label_changed "$window" "$e2e_dir/said.png" || fail "the label did not change after the line"
  [[ $(window_position "$window") == "$position" ]] || fail "the window left ($position), after all"
  (($(wc -l <"$e2e_dir/peer.log") > commands)) || fail "the window stopped sending the fake sway its moves"
else
  next_tick 1 1024x768 window_position "$window"
  echo "through X11: ($position), where the core puts the window at $reading"
fi
[[ $(app_stderr) == "$lines" ]] || fail "the window said more: $(app_stderr)"

cpu_percent=$(awk -v used="$(process_cpu_us "$app_pid")" -v from="$start_cpu" \
  -v ms=$(($(now_ms) - start_ms)) 'BEGIN { printf "%.1f", (used - from) / (ms * 10) }')
growth_kib=$(($(rss_kib VmHWM) - start_rss))
echo "$case: CPU $cpu_percent % of a core, resident size up by $growth_kib KiB at its peak"
awk -v p="$cpu_percent" -v max=$max_cpu_percent 'BEGIN { exit !(p < max) }' ||
  fail "the window used $cpu_percent % of a core while the fake sway $case"
((growth_kib < max_growth_kib)) || fail "the window's resident size grew by $growth_kib KiB"
echo "PASS: $case"
