#!/usr/bin/env bash
# valgrind's memcheck over a whole run of the real program on Xvfb and openbox: start-up, ten
# ticks, Accept and the credit box, exit. No memory error and no block definitely lost;
# valgrind.supp holds the toolkit's own noise, each entry with its reason.
APP=${1:?usage: memcheck.sh PATH-TO-apology-generator}
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

command -v valgrind >/dev/null || skip "valgrind is not installed (scripts/install-deps test)"
if ldd "$APP" | grep -q libasan; then
  skip "$APP is built with AddressSanitizer, which does not run under valgrind"
fi

readonly errors_status=99
start_desktop 1024x768
log=$e2e_dir/memcheck.log
start_app -- valgrind --tool=memcheck --error-exitcode=$errors_status \
  --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
  --suppressions="$(dirname "$0")/valgrind.supp" --gen-suppressions=all --num-callers=40 \
  --log-file="$log" "$APP"

# The tick's 2.5 s are real time; the slack is for valgrind's slowness.
window=$(wait_for_window "$APP_TITLE")
position=$(window_position "$window")
for tick in $(seq 10); do
  position=$(wait_for_jump "$window" "$position" 6) || fail "tick $tick did not come within 6 s"
done
box=$(open_credit_box "$window")
has_focus() { [[ $(xclient xdotool getactivewindow 2>/dev/null) == "$box" ]]; }
poll 10 has_focus || fail "the credit box did not take the keyboard focus"
xclient xdotool key Return
wait_for_exit 120

# report: memcheck's findings with their suppressions on stderr, and on stdout how many there are
# and how many happen in our code: where the first frame outside the allocator, valgrind's own
# copies of the C library's functions and the C++ library's templates is ours.
report() {
  awk -v app="$(readlink -f "$APP")" '
    { sub(/^==[0-9]+== ?/, "") }
    /^(Invalid|Conditional|Use of|Syscall param|Mismatched|Source and|Argument|Jump to)/ ||
      /^[0-9,]+ (\([0-9, ]+direct\) )?bytes in [0-9,]+ blocks are/ {
      inside = 1; decided = 0; found++
    }
    /^$/ { inside = 0 }
    /^\{$/ { suppression = 1 }
    inside || suppression { print > "/dev/stderr" }
    /^\}$/ { suppression = 0 }
    inside && !decided && /^ *(at|by) 0x/ && !/vgpreload|: std::|: operator new/ {
      decided = 1
      if (index($0, "apology::") || /: main \(/ || index($0, "(in " app ")")) mine++
    }
    END { printf "%d finding(s), %d in our code\n", found, mine }
  ' "$log"
}

((app_status != errors_status)) || fail "memcheck found errors or definite leaks: $(report)"
((app_status == 0)) || fail "under valgrind the program ended with $app_status, not 0 after Accept"
grep -q 'ERROR SUMMARY: 0 errors' "$log" || fail "memcheck's summary is not clean: $(report)"
grep -qE 'definitely lost: 0 bytes|no leaks are possible' "$log" ||
  fail "memcheck found blocks definitely lost: $(grep -A5 'LEAK SUMMARY' "$log")"
echo "PASS: $(grep -E 'ERROR SUMMARY|definitely lost' "$log" | sed 's/^==[0-9]*== *//' | tr -s ' \n' ' ')"
