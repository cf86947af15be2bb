#!/usr/bin/env bash
# The window's command line, on the real binary: --help and --version answer on stdout, anything
# else is refused with one line on stderr and exit code 2, and neither opens a display. Nor does
# Qt read a word the command line refused, such as an option of Qt's where a value should be: no
# window shows on the display such words name, under the title they name, and no style sheet
# they name is read. WHERE is
#   no-display  DISPLAY and WAYLAND_DISPLAY unset, as in a plain terminal or CI
#   desktop     on an Xvfb with openbox, where no window may appear for any of them; and the
#               options kept from Qt still work: -display opens the window with DISPLAY empty
usage="usage: command_line.sh PATH-TO-apology-generator VERSION no-display|desktop"
APP=${1:?$usage}
version=${2:?$usage}
where=${3:?$usage}
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

see_help="; see 'apology-generator --help'"
# Exit status, then all of stdout for status 0 (a trailing "..." matches the rest), or all of
# stderr otherwise; then the arguments. Each case says what the program must not do with them.
# @display stands for the display under test (one with no server without one), @style for a
# style sheet.
cases=(
  "0|Usage: apology-generator [-platform NAME] [-display DISPLAY]...|--help"
  "0|Usage: apology-generator [-platform NAME] [-display DISPLAY]...|-h"
  "0|Usage: apology-generator [-platform NAME] [-display DISPLAY]...|--help --bogus"
  "0|apology-generator $version|--version"
  "0|apology-generator $version|-display :1 --version extra"
  "2|apology-generator: unknown option '--bogus'$see_help|--bogus"
  "2|apology-generator: unknown option '--bogus'$see_help|--bogus --help"
  "2|apology-generator: unexpected argument 'extra'$see_help|extra"
  "2|apology-generator: unexpected argument 'extra'$see_help|-platform xcb extra"
  "2|apology-generator: unknown option '-qwindowgeometry'$see_help|-qwindowgeometry 100x100+0+0"
  "2|apology-generator: unknown option '-reverse'$see_help|-reverse"
  "2|apology-generator: option -display needs a value$see_help|-display"
  "2|apology-generator: option -platform takes its value as the next argument, not after '='$see_help|--platform=xcb"
  # Qt would read a word where a value should be as an option of its own.
  "2|apology-generator: option -session needs a value, not '-qwindowtitle'$see_help|-session -qwindowtitle -display @display"
  "2|apology-generator: option -session needs a value, not '-platformpluginpath'$see_help|-session -platformpluginpath -display @display"
  "2|apology-generator: option -display needs a value, not '-stylesheet=@style'$see_help|-platform wayland -display -stylesheet=@style"
  "2|apology-generator: option -display needs a value, not '-stylesheet'$see_help|-platform xcb -display -stylesheet -session @style"
  "2|apology-generator: option -platform needs a value, not '-display'$see_help|-platform -display @display"
  "2|apology-generator: option -session needs a value, not '--reverse'$see_help|--session --reverse"
  # A word from outside, shown readable: a byte that is not UTF-8 escaped, a long word cut.
  "2|apology-generator: unknown option '--caf\\xe9s'$see_help|--caf"$'\xe9'"s"
  # ... and a character that would reorder the line or show as nothing named by its code point.
  "2|apology-generator: unexpected argument 'a\\u202eb'$see_help|a"$'\xe2\x80\xae'"b"
  "2|apology-generator: unexpected argument '$(printf 'x%.0s' {1..80})"$'\xe2\x80\xa6'"'$see_help|$(printf 'x%.0s' {1..130000})"
)

# run_case CASE [NAME=VALUE...]: fails unless the program answers the case as it says.
run_case() {
  local status expected args out err filled=${1//@display/${DISPLAY:-:87}}
  filled=${filled//@style/$style}
  IFS='|' read -r status expected args <<<"$filled"
  shift
  read -ra args <<<"$args"
  local code=0
  timeout 10 "${plain_session[@]}" "$@" "$APP" "${args[@]}" >"$scratch/out" 2>"$scratch/err" \
    </dev/null || code=$?
  out=$(<"$scratch/out") err=$(<"$scratch/err")
  local shown="apology-generator ${args[*]}: exit $code, stdout '${out:0:80}', stderr '$err'"
  ((code == status)) || fail "$shown; want exit $status"
  if ((status == 0)); then
    [[ -z $err ]] || fail "$shown; want nothing on stderr"
    if [[ $expected == *... ]]; then
      [[ $out == "${expected%...}"* ]] || fail "$shown; want stdout to start '${expected%...}'"
    else
      [[ $out == "$expected" ]] || fail "$shown; want stdout '$expected'"
    fi
  else
    [[ -z $out && $err == "$expected" && $(wc -l <"$scratch/err") == 1 ]] ||
      fail "$shown; want stderr '$expected' alone on one line"
  fi
}

# probe NAME: sets the property NAME on the root; the watcher's log shows it once the watcher
# has seen all that came before.
probe() { xclient xprop -root -f "$1" 8s -set "$1" 1 && grep -q "($1)" "$watch"; }

# windows_shown: "CreateNotify|MapNotify ID" for each window the watcher saw made or mapped
# between the two probes, but for openbox's own (it makes some late, at any time).
windows_shown() {
  local wm event id
  # Xvfb, started here for at most 256 clients, gives each client the ids that share the bits
  # above the lowest 21.
  wm=$(($(xclient xprop -root _NET_SUPPORTING_WM_CHECK | grep -o '0x[0-9a-f]*') >> 21))
  # Each event takes two lines; the second names the window made or mapped.
  awk '/\(_APOLOGY_PROBE_BEFORE\)/ {after = 1} /\(_APOLOGY_PROBE_AFTER\)/ {after = 0}
       after && /^(CreateNotify|MapNotify)/ {event = $1; getline
                                             match($0, /, window 0x[0-9a-f]+/)
                                             print event, substr($0, RSTART + 9, RLENGTH - 9)}' \
    "$watch" | while read -r event id; do
    ((id >> 21 == wm)) || echo "$event $id"
  done
}

# style_read: true once the style sheet has been read since it was made (relatime records a
# read after a change).
style_read() { (($(stat -c %X "$style") != 0)); }

# new_style: a style sheet no one has read yet, in $style; fails where the file system keeps
# no record of reads.
new_style() {
  style=$scratch/style.qss
  echo 'QWidget { background: red; }' >"$style"
  touch -a -d @0 "$style"
  cat "$style" >/dev/null
  style_read || fail "this file system does not record reads: no way to tell that a style sheet was read"
  touch -a -d @0 "$style"
}

case $where in
  no-display)
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/apology-e2e.XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
    new_style
    for c in "${cases[@]}"; do run_case "$c" -u DISPLAY -u XDG_RUNTIME_DIR; done
    ;;
  desktop)
    start_desktop 1024x768
    scratch=$e2e_dir
    new_style
    # Every window made on the screen, and every map, shows as an event on the root.
    watch=$e2e_dir/root-events
    "${tagged[@]}" xev -root -event substructure -event property >"$watch" 2>&1 &
    poll 10 probe _APOLOGY_PROBE_BEFORE || fail "xev does not see the root window"
    for c in "${cases[@]}"; do run_case "$c" "DISPLAY=$DISPLAY"; done
    poll 10 probe _APOLOGY_PROBE_AFTER || fail "xev stopped seeing the root window"
    shown=$(windows_shown)
    [[ -z "$shown" ]] || fail "a window appeared for one of the arguments above: $shown"

    # The kept options reach Qt: with DISPLAY empty, -display alone names the desktop.
    start_app DISPLAY= -- "$APP" -display "$DISPLAY" -platform xcb -session restored-1
    window=$(wait_for_window "$APP_TITLE")
    title=$(window_property "$window" WM_NAME)
    [[ $title == "\"$APP_TITLE\"" ]] || fail "the window's WM_NAME is $title, not \"$APP_TITLE\""
    grep -qE '^MapNotify' "$watch" || fail "xev saw no window even when one did appear"
    ;;
  *) fail "$usage" ;;
esac
! style_read || fail "the style sheet named among refused words was read"
echo "PASS: ${#cases[@]} argument lists on $where"
