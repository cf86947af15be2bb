#!/usr/bin/env bash
# The Win32 window as a screen reader sees it through MSAA, under Wine: a client of its own
# (a11y_client.exe), in the window's prefix, reads the window's and its controls' names and
# roles, and counts the name changes that announce each apology: one at each tick, also while
# the credit box is open.
#
# What Wine 8 cannot show, and what is checked instead (the test says which it met):
# - roles: Wine's oleacc has no proxies for the STATIC and BUTTON classes and gives every
#   control the generic "client" role; Windows' proxies take the role from the class and its
#   type, so where "client" comes back the control's class and type are checked.
# - the annotation service (IAccPropServices) answers E_NOTIMPL: a description given through
#   it cannot be read back; the portrait's description is checked where it can be read.
# - names through the window object (OBJID_WINDOW) are unimplemented; names are read through
#   the client object, as screen readers read a control.
# - Wine sends no name change of its own when a control's text is set (Windows does, for the
#   window object): only the window's own announcement is counted here.
usage="usage: accessibility.sh PATH-TO-apology-generator.exe PATH-TO-a11y_client.exe idle|credit-box"
APP=${1:?$usage}
CLIENT=${2:?$usage}
case=${3:?$usage}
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
[[ -n "${announcements[$case]:-}" ]] || fail "unknown case '$case': $usage"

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

# check_announcements COUNT: COUNT name changes, each of the label, a tick apart and each with
# a new apology. An announcement made twice comes twice in one tick; a repeated apology
# comes seldom, so one is allowed.
check_announcements() {
  local events ms kind object name last_ms='' last_name=SORRY! repeats=0
  events=$(client watch "$1")
  while IFS=$'\037' read -r ms kind object name; do
    [[ $kind == Static.text ]] || fail "a name change came from a $kind (object $object), not the label:"$'\n'"$events"
    [[ -n "$name" && "$name" != SORRY! ]] || fail "the label was announced with '$name', not an apology"
    if [[ -n "$last_ms" ]]; then
      ((ms - last_ms >= 1500)) || fail "the label was announced twice in one tick:"$'\n'"$events"
      ((ms - last_ms <= 3500)) || fail "a tick went unannounced:"$'\n'"$events"
    fi
    [[ "$name" != "$last_name" ]] || ((++repeats <= 1)) ||
      fail "the label was announced again without a new apology:"$'\n'"$events"
    last_ms=$ms last_name=$name
  done <<<"${events//$'\t'/$'\037'}"
  echo "announced, ms after the first and what was read:"
  cut -f1,4 <<<"$events"
}

start_desktop 1024x768
wine_prefix "$APOLOGY_WINE_DIR/accessibility.$case"
wine_start
"${tagged[@]}" wine "$APP" >"$e2e_dir/app.out" 2>"$e2e_dir/app.err" &
app_session_pid=$!
app_pid=$app_session_pid
window=$(wait_for_window "$APP_TITLE")

check_parts
if [[ $case == credit-box ]]; then
  xclient xdotool mousemove --window "$window" 44 168 click 1
  poll 5 other_window_has_focus "$window" || fail "clicking Accept opened no box that took the focus"
fi
check_announcements "${announcements[$case]}"
echo "PASS"
