#!/usr/bin/env bash
# The Win32 window as a screen reader sees it through MSAA, under Wine: a client of its own
# (a11y_client.exe), in the window's prefix, reads the window's and its controls' names and
# roles, and counts the name changes that announce each apology: one at each tick, also while
# the credit box is open.
#
# What Wine 8 cannot show, and what is checked instead:
# - roles: Wine's oleacc has no proxies for the STATIC and BUTTON classes and gives every
#   control the generic "client" role; Windows' proxies take the role from the class and its
#   type, so where "client" comes back the control's class and type are checked.
# - names through the window object (OBJID_WINDOW): unimplemented in Wine; names are read
#   through the client object, as screen readers read a control.
# - Wine sends no name change of its own when a control's text is set (Windows sends one for
#   the window object): this run cannot tell whether Windows would announce twice.
usage="usage: accessibility.sh PATH-TO-apology-generator.exe PATH-TO-a11y_client.exe idle|credit-box"
APP=${1:?$usage}
CLIENT=${2:?$usage}
case=${3:?$usage}
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$(dirname "$0")/wine.sh"

# The window and its parts, "depth role name" a line, the parts in any order; LABEL stands for
# whatever the label shows at the time. Roles as Windows gives them.
readonly expected_parts="0 client $APP_TITLE
1 graphic Portrait
1 push button Accept
1 static text LABEL"

# The role Windows' proxy gives each window class and type.
declare -A role_of_kind=([Static.text]="static text" [Button.push]="push button" [Static.bitmap]=graphic)
readonly role_of_kind

# The announcements counted at each case: the credit box's is short, as the box is.
declare -A announcements=([idle]=4 [credit-box]=2)
[[ -n "${announcements[$case]:-}" ]] || fail "unknown case '$case': $usage"

client() {
  local out
  out=$(timeout 60 "${tagged[@]}" wine "$CLIENT" "$@" 2>"$e2e_dir/client.err" | tr -d '\r') ||
    fail "a11y_client $1: $(tail -3 "$e2e_dir/client.err")"
  echo "$out"
}

# check_parts: the names and roles. Where Wine's generic "client" role comes back for a
# control, its class and type stand for the role; says so once.
check_parts() {
  local parts depth role name description kind shown=() wine_roles=()
  parts=$(client tree)
  while IFS=$'\037' read -r depth role name description kind; do
    if ((depth > 0)); then
      [[ -n "$name" ]] || fail "a part of kind $kind has no name"
      if [[ $role == client ]]; then
        role=${role_of_kind[$kind]:-}
        [[ -n "$role" ]] || fail "'$name' is a $kind, which has no standard role"
        wine_roles+=("$name: $kind")
      fi
      case $role in
        "static text") name=LABEL ;;
        graphic)
          [[ "$description" =~ ^[A-Z][^.]+\.$ ]] ||
            fail "the portrait's description is not one sentence: '$description'"
          ;;
      esac
    fi
    shown+=("$depth $role $name")
  done <<<"${parts//$'\t'/$'\037'}" # (tabs would run empty fields together)
  local tree
  tree=$(printf '%s\n' "${shown[0]}"; printf '%s\n' "${shown[@]:1}" | sort)
  [[ "$tree" == "$expected_parts" ]] ||
    fail "the window's parts are"$'\n'"$tree"$'\n'"not"$'\n'"$expected_parts"
  ((${#wine_roles[@]} == 0)) ||
    echo "NOTE: Wine's oleacc gave these the generic role 'client'; their classes checked instead: ${wine_roles[*]}"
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
