#!/usr/bin/env bash
# The Win32 window under Wine on Xvfb and openbox, looked at from outside as the Qt window's
# end-to-end tests look at it, one case a run, each in a Wine prefix of its own:
#   appears        the first look: place, size, no frame, above others, portrait, label, button
#   ticks          three ticks, each to where the apology command puts that clock reading
#   accept-PRESS-CLOSE   Accept pressed (click, Return, Space) opens the untitled credit box
#                  with OK and Cancel, its owner disabled and still jumping; CLOSE (ok: Return,
#                  cancel: Escape) ends the program with 0
#   closed         Alt+F4, openbox's close, ends the program with 0, as Accept would
#   timer-fails    the test build whose SetTimer fails: the error box, exit 1, no window
#   dpi-192        at 192 dpi, 354 x 496 at (1560, 244), the portrait stretched smoothly, jumping
#                  by the same ticks in twice the units
#   dpi-change     the test build told at start that its monitor is at 192 dpi, the primary
#                  still at 96: 354 x 496, the portrait and the label at 200 %, jumping by the
#                  primary's ticks in its units
#   start-SCREEN   on a primary screen of that size (and scale), wholly on it from the first frame
#                  and its first tick where the core puts it (tests/e2e/start_on_screen.sh)
#   command-line   --help, --version and a refused argument, with no display
usage="usage: window_test.sh APOLOGY-GENERATOR-EXE TIMER-FAILS-EXE DPI-CHANGES-EXE DIALOG-CONTROLS-EXE APOLOGY VERSION CASE"
EXE=${1:?$usage}
APP=$EXE # what lib.sh names the program under test
TIMER_FAILS_EXE=${2:?$usage}
DPI_CHANGES_EXE=${3:?$usage}
DIALOG_CONTROLS_EXE=${4:?$usage}
APOLOGY=$5 # may be empty where no case compares ticks
VERSION=${6:?$usage}
case_name=${7:?$usage}
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$here/../e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=../e2e/first_look.sh
source "$here/../e2e/first_look.sh"
# shellcheck source-path=SCRIPTDIR source=../e2e/start_on_screen.sh
source "$here/../e2e/start_on_screen.sh"
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$here/wine.sh"

# desktop_with_wine WxH [DPI]: the desktop, then a fresh prefix on it, its server running.
desktop_with_wine() {
  start_desktop "$1"
  wine_prefix "$e2e_dir/wine"
  wine_start
  [[ -z "${2:-}" ]] || wine_set_dpi "$2"
}

# dialog_of OWNER-TITLE: the credit or error box's title and controls, "Class: text" a line.
dialog_of() {
  wine "$DIALOG_CONTROLS_EXE" "$@" | tr -d '\r'
}

# The window's place in the layout's units at 200 %: each device coordinate halved.
halved_position() {
  local column row
  read -r column row <<<"$(window_position "$1")"
  ((column % 2 == 0 && row % 2 == 0)) || fail "at 200 % the window is at ($column $row), not on the layout's grid"
  echo "$((column / 2)) $((row / 2))"
}

three_ticks() {
  local screen=$1 tick
  shift
  position=$("$@")
  for tick in 1 2 3; do
    next_tick "$tick" "$screen" "$@"
    echo "tick $tick: ($position) as at $reading"
  done
}

# check_smooth_portrait SNAPSHOT SCALE: the portrait's box (193 x 193 layout units at (-16, 0),
# its 16 left columns hidden) shows the stored bitmap stretched smoothly, as ImageMagick's
# bilinear filter stretches it, down to the Accept button's top (row 152). A stretch that
# repeats pixels differs by 0.009 on the mean and 0.5 at the most; this one by 0.0004 and 0.004.
check_smooth_portrait() {
  local snapshot=$1 scale=$2 box shown reference mean largest
  box=$((193 * scale))
  shown=$((177 * scale))x$((152 * scale))
  reference=$e2e_dir/portrait-reference.png
  "$CONVERT" "$here/../../assets/portrait.bmp" -filter Triangle -resize "${box}x${box}!" \
    -crop "$shown+$((16 * scale))+0" +repage "$reference"
  read -r mean largest <<<"$("$CONVERT" "$snapshot" -crop "$shown+0+0" +repage "$reference" \
    -compose difference -composite -colorspace gray -format '%[fx:mean] %[fx:maxima]' info:)"
  awk -v mean="$mean" -v largest="$largest" 'BEGIN { exit !(mean <= 0.002 && largest <= 0.02) }' ||
    fail "at $scale x the portrait is not stretched smoothly: it differs from a bilinear stretch by $mean on the mean, $largest at the most"
}

# label_ink SNAPSHOT: the ink's box in the label's visible part at 200 %.
label_ink() { ink_box "$1" 354x112+0+384; }

# label_ink_reaches WIDTH HEIGHT SNAPSHOT: a new snapshot's label ink is at least that large.
label_ink_reaches() {
  local width height
  snapshot "$window" "$3"
  IFS='x+' read -r width height _ <<<"$(label_ink "$3")"
  ((${width:-0} >= $1 && ${height:-0} >= $2))
}

has_size() { [[ $(window_size "$1") == "$2" ]]; }

has_focus() { [[ $(xclient xdotool getactivewindow 2>/dev/null) == "$1" ]]; }

# press_accept HOW: the click or the key that presses Accept, which has the focus from the start.
press_accept() {
  case $1 in
    click) xclient xdotool mousemove --window "$window" 44 168 click 1 ;;
    return) xclient xdotool key Return ;;
    space) xclient xdotool key space ;;
    *) fail "$usage" ;;
  esac
}

check_credit_box() {
  local close_key=$1 controls box title
  controls=$(dialog_of "$APP_TITLE") || fail "pressing Accept opened no box owned by the window"
  [[ $controls == *"Button: OK"* && $controls == *"Button: Cancel"* ]] ||
    fail "the credit box does not hold OK and Cancel: $controls"
  [[ $controls == *"Static: by "* ]] || fail "the credit box does not show the credit: $controls"
  [[ $controls == *"owner: disabled"* ]] || fail "the window takes input while the credit box is open"
  box=$(poll 5 other_window_has_focus "$window" && xclient xdotool getactivewindow) ||
    fail "the credit box did not take the keyboard focus"
  for title in _NET_WM_NAME WM_NAME; do
    title=$(window_property "$box" "$title")
    [[ -z "$title" || "$title" == '""' ]] || fail "the credit box's title is $title, not empty"
  done
  position=$(window_position "$window")
  wait_for_jump "$window" "$position" 3 >/dev/null || fail "the window stopped jumping while the credit box was open"
  xclient xdotool key "$close_key"
  wait_for_exit 5
  ((app_status == 0)) || fail "$close_key in the credit box ended the program with $app_status, not 0"
}

case $case_name in
  appears)
    desktop_with_wine 1024x768
    start_captured -- wine "$EXE"
    check_first_look
    ;;
  ticks)
    desktop_with_wine 1024x768
    start_captured -- wine "$EXE"
    three_ticks 1024x768 window_position "$window"
    ;;
  accept-*-*)
    IFS=- read -r _ press close <<<"$case_name"
    desktop_with_wine 1024x768
    start_captured -- wine "$EXE"
    press_accept "$press"
    case $close in
      ok) check_credit_box Return ;;
      cancel) check_credit_box Escape ;;
      *) fail "$usage" ;;
    esac
    ;;
  closed)
    desktop_with_wine 1024x768
    start_captured -- wine "$EXE"
    xclient xdotool key alt+F4
    wait_for_exit 5
    ((app_status == 0)) || fail "closing the window ended the program with $app_status, not 0"
    ;;
  timer-fails)
    desktop_with_wine 1024x768
    start_app -- wine "$TIMER_FAILS_EXE"
    error=$(wait_for_window "Application Error")
    controls=$(dialog_of) || fail "no error box"
    [[ $controls == *"Static: Not enough timers available"* ]] || fail "the error box says: $controls"
    [[ -z "$(window_titled "$APP_TITLE")" ]] || fail "the window showed although its timer failed"
    poll 5 has_focus "$error" || fail "the error box did not take the keyboard focus"
    xclient xdotool key Return
    wait_for_exit 5
    ((app_status == 1)) || fail "the timer's failure ended the program with $app_status, not 1"
    ;;
  dpi-192)
    desktop_with_wine 2048x1536 192
    start_captured -- wine "$EXE"
    [[ $start_position == "1560 244" ]] || fail "at 192 dpi the window starts at ($start_position), not (1560 244)"
    [[ $(window_size "$window") == "354 496" ]] || fail "at 192 dpi the window is $(window_size "$window"), not 354 496"
    check_smooth_portrait "$e2e_dir/start.png" 2
    three_ticks 1024x768 halved_position "$window"
    ;;
  dpi-change)
    desktop_with_wine 2048x1536
    start_app -- wine "$DPI_CHANGES_EXE"
    window=$(wait_for_window "$APP_TITLE")
    poll 5 has_size "$window" "354 496" ||
      fail "told of 192 dpi the window is $(window_size "$window"), not 354 496"
    # "SORRY!" in the label's font at 200 %, once repainted: one line, about 75 x 16 px of ink
    # (at 96 dpi about 38 x 8).
    poll 5 label_ink_reaches 60 13 "$e2e_dir/changed.png" ||
      fail "told of 192 dpi the label's text covers $(label_ink "$e2e_dir/changed.png"), not \"SORRY!\" in its font at 200 %"
    IFS='x+' read -r _ ink_height _ <<<"$(label_ink "$e2e_dir/changed.png")"
    ((ink_height <= 32)) || fail "told of 192 dpi the label's text takes more than one line"
    check_smooth_portrait "$e2e_dir/changed.png" 2
    three_ticks 2048x1536 window_position "$window"
    ;;
  start-*)
    start_on_screen_case "${case_name#start-}"
    desktop_with_wine "$screen" $((96 * scale))
    check_start_on_screen -- wine "$EXE"
    ;;
  command-line)
    begin_run
    wine_prefix "$e2e_dir/wine"
    unset DISPLAY
    # Wine hands a Unix program's arguments to the .exe decoded in the Unix locale's encoding.
    export LANG=C.UTF-8
    unset LC_ALL LC_CTYPE
    out=$e2e_dir/out err=$e2e_dir/err
    # Every line ends with CR LF, as apology.exe's do.
    wine_ask "$EXE" --help >"$out" 2>"$err" || fail "--help ended with $?"
    if [[ $(head -1 "$out") != $'Usage: apology-generator [--help | --version]\r' || -s "$err" ]] ||
      grep -qv $'\r$' "$out"; then
      fail "--help printed: $(head -3 "$out" | cat -A) $(cat "$err")"
    fi
    # The run times linked into it are owed their notices, which lie beside it.
    tr -d '\r' <"$out" | tr -s ' \n' '  ' | grep -q 'notices are in THIRD-PARTY-NOTICES.txt beside it' ||
      fail "--help does not say where the notices of the run times it holds are"
    wine_ask "$EXE" --version >"$out" 2>"$err" || fail "--version ended with $?"
    cmp -s "$out" <(printf 'apology-generator %s\r\n' "$VERSION") ||
      fail "--version printed: $(cat -A "$out" "$err")"
    # Output that cannot be written: status 1 and one line on why, as apology.exe says it.
    for option in --help --version; do
      for redirect in full closed; do
        status=0
        if [[ $redirect == full ]]; then
          wine "$EXE" "$option" >/dev/full 2>"$err" || status=$?
          why="No space left on device"
        else
          wine "$EXE" "$option" >&- 2>"$err" || status=$?
          why="Bad file descriptor"
        fi
        if ((status != 1)) ||
          ! cmp -s "$err" <(printf 'apology-generator: cannot write to standard output: %s\r\n' "$why"); then
          fail "$option to a $redirect stream ended with $status, saying '$(cat -A "$err")'"
        fi
      done
    done
    # Refused arguments, ASCII or not, each named as the Linux window names it: look-alikes of
    # the options are not read as them, a long one is cut at a character.
    long=$(printf '\u65e5%.0s' {1..10000})
    refusals=(
      "-platform|unknown option '-platform'"
      "\uff0d\uff0dversion|unexpected argument '\uff0d\uff0dversion'"
      "-\U0001f600|unknown option '-\U0001f600'"
      "--$long|unknown option '--${long:0:78}\u2026'"
    )
    for refusal in "${refusals[@]}"; do
      printf -v refusal '%b' "$refusal"
      IFS='|' read -r arg message <<<"$refusal"
      status=0
      wine "$EXE" "$arg" >"$out" 2>"$err" || status=$?
      if ((status != 2)) || [[ -s "$out" ]] ||
        ! cmp -s "$err" <(printf '%s\r\n' "apology-generator: $message; see 'apology-generator --help'"); then
        fail "${arg:0:20} ended with $status, printing '$(cat -A "$out" "$err")'"
      fi
    done
    ;;
  *) fail "$usage" ;;
esac
echo "PASS"
