#!/usr/bin/env bash
# The Win32 window as screen readers and the taskbar see it, under Wine: a client of its own
# (a11y_client.exe), in the window's prefix, reads the window's and its controls' names and
# roles, and counts the announcements of each apology, the label's live-region changes: one at
# each tick, also while the credit box is open, each with the label's new text, which is the
# apology command's for the clock reading that put the window where it then is. The taskbar
# case reads what a taskbar makes the window's button of.
#
# What Wine 8 cannot show, and what is checked instead (the test says which it met):
# - roles: Wine's oleacc has no proxies for the STATIC and BUTTON classes and gives every
#   control the generic "client" role; Windows' proxies take the role from the class and its
#   type, so where "client" comes back the control's class and type are checked.
# - the annotation service (IAccPropServices) answers E_NOTIMPL: a description or a live
#   setting given through it cannot be read back; the portrait's description is checked where
#   it can be read. The label's live setting is never read back here.
# - names through the window object (OBJID_WINDOW) are unimplemented; names are read through
#   the client object, as screen readers read a control.
# - Wine sends no name change of its own when a control's text is set (Windows does, for the
#   window object): the window's own, one a tick, is counted here.
# - another process's window class icons and window menu (GetClassLongPtr, GetSystemMenu) read
#   as none: the icons are checked where Wine hands them to the X desktop's taskbars
#   (_NET_WM_ICON), and the window menu's Close from the keyboard (Alt+Space, C).
usage="usage: accessibility.sh PATH-TO-apology-generator.exe PATH-TO-a11y_client.exe APOLOGY idle|credit-box|taskbar"
APP=${1:?$usage}
CLIENT=${2:?$usage}
APOLOGY=${3:?$usage} # the Linux command, whose apologies the announcements must be
case=${4:?$usage}
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$(dirname "$0")/wine.sh"

# The window's parts, each by its name: the role Windows gives it and the window class and
# type Windows' own proxies take that role from. LABEL stands for whatever the label shows at
# the time.
readonly parts=(Portrait Accept LABEL)
declare -A expected_role=([Portrait]=graphic [Accept]="push button" [LABEL]="static text")
declare -A role_from=([Portrait]=Static.bitmap [Accept]=Button.push [LABEL]=Static.text)
readonly expected_role role_from

# The announcements counted in each case: the credit box's is short, as the box is.
declare -A announcements=([idle]=4 [credit-box]=2)
[[ -n "${announcements[$case]:-}" || $case == taskbar ]] || fail "unknown case '$case': $usage"

client() {
  local out
  out=$(timeout 60 "${tagged[@]}" wine "$CLIENT" "$@" 2>"$e2e_dir/client.err" | tr -d '\r') ||
    fail "a11y_client $1: $(tail -3 "$e2e_dir/client.err")"
  echo "$out"
}

# check_parts: the window's name and role, then each part's. Wine's oleacc gives the generic
# role "client" to every control; then the class and type that give the role on Windows are
# checked instead. The portrait's description, where this Wine can tell it. Says what it could
# not see.
check_parts() {
  local rows depth role name description kind part notes=() annotations
  declare -A seen=()
  annotations=$(client annotations)
  rows=$(client tree)
  while IFS=$'\037' read -r depth role name description kind; do
    if ((depth == 0)); then
      [[ "$role $name" == "client $APP_TITLE" ]] ||
        fail "the window is the $role '$name', not the client '$APP_TITLE'"
      continue
    fi
    [[ -n "$name" ]] || fail "a part of kind $kind has no name"
    part=$name
    [[ -n "${expected_role[$part]:-}" ]] || part=LABEL
    [[ -z "${seen[$part]:-}" ]] || fail "two parts are named as the $part: '$name' ($kind)"
    seen[$part]=$kind
    if [[ $role != "${expected_role[$part]}" ]]; then
      [[ $role == client ]] || fail "'$name' has the role $role, not ${expected_role[$part]}"
      [[ $kind == "${role_from[$part]}" ]] ||
        fail "'$name' is a $kind, from which Windows gives no ${expected_role[$part]}"
      notes+=("$name: its role ${expected_role[$part]} (its class, $kind, checked instead)")
    fi
    if [[ $part == Portrait ]]; then
      if [[ -n "$description" || $annotations == supported ]]; then
        [[ "$description" =~ ^[A-Z][^.]+\.$ ]] ||
          fail "the portrait's description is not one sentence: '$description'"
      else
        notes+=("$name: its description (annotations cannot be read back here)")
      fi
    fi
  done <<<"${rows//$'\t'/$'\037'}" # (tabs would run empty fields together)
  for part in "${parts[@]}"; do
    [[ -n "${seen[$part]:-}" ]] || fail "no part named as the $part among:"$'\n'"$rows"
  done
  echo "the window's parts, as read:"$'\n'"$rows"
  ((${#notes[@]} == 0)) || printf 'NOT SHOWN BY THIS WINE: %s\n' "${notes[@]}"
}

# announced_reading "X Y" FROM_MS TO_MS SENTENCE: the reading of the tick that put the window at
# X Y. A tick moves the row, then the column, and Wine may show the first move for a moment after
# the second, as it takes in the window manager's word for each in turn: a place with a tick's
# row and the column the window had before it (in $column) is that tick's, when its sentence is
# the one announced.
announced_reading() {
  local reading row
  tick_reading "$1" "$2" "$3" 1024x768 && return 0
  read -r _ row <<<"$1"
  [[ ${1%% *} == "$column" ]] || return 1
  for reading in $(tick_readings "[0-9]* $row" "$2" "$3" 1024x768); do
    [[ $("$APOLOGY" --screen 1024x768 --at "$reading") == "$4" ]] && echo "$reading" && return 0
  done
  return 1
}

# check_announcements COUNT: COUNT live-region changes, each of the label, a tick apart, and
# each with the apology of the tick that put the window where it then was; name changes of the
# label at most one a tick.
check_announcements() {
  local events ms event kind object name position last_ms='' last_name_ms='' reading sentence
  local column=780 # where the window starts on this screen
  events=$(client watch "$1")
  while IFS=$'\037' read -r ms event kind object name position; do
    [[ $kind == Static.text ]] || fail "a $event change came from a $kind (object $object), not the label:"$'\n'"$events"
    if [[ $event == name ]]; then
      [[ -z "$last_name_ms" ]] || ((ms - last_name_ms >= 1500)) ||
        fail "the label's name change was told twice in one tick:"$'\n'"$events"
      last_name_ms=$ms
      continue
    fi
    ((object == -4)) || fail "the live region is object $object, not the label's client object (-4)"
    if [[ -n "$last_ms" ]]; then
      ((ms - last_ms >= 1500)) || fail "the label was announced twice in one tick:"$'\n'"$events"
      ((ms - last_ms <= 3500)) || fail "a tick went unannounced:"$'\n'"$events"
    fi
    last_ms=$ms
    # The window reads the clock, moves, then says so: the reading is of the 1.5 s before.
    reading=$(announced_reading "$position" $((ms - 1500)) "$ms" "$name") ||
      fail "the window was at ($position), where no tick of the 1.5 s before the announcement '$name' puts it"
    column=$("$APOLOGY" --screen 1024x768 --json --at "$reading" | sed 's/.*"left":\([0-9]*\),.*/\1/')
    sentence=$("$APOLOGY" --screen 1024x768 --at "$reading")
    [[ "$name" == "$sentence" ]] ||
      fail "at $reading the label was announced with '$name', not the apology '$sentence'"
  done <<<"${events//$'\t'/$'\037'}"
  echo "announced, ms since the epoch, what was read and where the window was:"
  cut -f1,2,5,6 <<<"$events"
}

# check_taskbar: the window's button, as a taskbar makes it: an unowned app window with a
# window menu (without one, Windows' taskbar shows the button without the icon) and no frame;
# its icons reach the X desktop's taskbars; the window menu's Close ends the program with 0.
check_taskbar() {
  local read_out icons
  read_out=$(client taskbar)
  [[ $read_out == $'owned\tno\nframe\tno\nwindow menu\tyes\napp window\tyes\ntool window\tno' ]] ||
    fail "the taskbar would see the window as:"$'\n'"$read_out"
  ! grep -qw _NET_WM_STATE_SKIP_TASKBAR <<<"$(window_property "$window" _NET_WM_STATE)" ||
    fail "the window asks to be left off the taskbar"
  icons=$(xclient xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
  [[ $icons == "Icon (16 x 16) Icon (32 x 32) " ]] || fail "the window's icons for the taskbar: '$icons'"
  echo "the taskbar's view:"$'\n'"$read_out"$'\n'"icons: $icons"
  xclient xdotool key alt+space
  sleep 0.5 # the menu opens
  xclient xdotool key c
  wait_for_exit 5
  ((app_status == 0)) || fail "the window menu's Close ended the program with $app_status, not 0"
}

start_desktop 1024x768
wine_prefix "$APOLOGY_WINE_DIR/accessibility.$case"
wine_start
"${tagged[@]}" wine "$APP" >"$e2e_dir/app.out" 2>"$e2e_dir/app.err" &
app_session_pid=$!
app_pid=$app_session_pid
window=$(wait_for_window "$APP_TITLE")

if [[ $case == taskbar ]]; then
  check_taskbar
else
  check_parts
  if [[ $case == credit-box ]]; then
    xclient xdotool mousemove --window "$window" 44 168 click 1
    poll 5 other_window_has_focus "$window" || fail "clicking Accept opened no box that took the focus"
  fi
  check_announcements "${announcements[$case]}"
fi
echo "PASS"
