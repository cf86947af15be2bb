#!/usr/bin/env bash
# The window as an assistive technology sees it on the accessibility bus: what each part is
# and is called; one announcement at each tick, with the text the label then shows, also while
# the credit box is open; Accept's action opens the box, whose buttons Tab reaches, and BUTTON's
# action in it ends the program with 0.
usage="usage: tree_and_actions.sh PATH-TO-apology-generator OK|Cancel"
APP=${1:?$usage}
button=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

# The window and its parts, "depth role name" a line, in the order of the tree; the label's
# text stands for whatever it shows at the time, the announcement's too.
readonly expected_tree="0 frame $APP_TITLE
1 image Portrait
1 label LABEL
1 notification LABEL
1 push button Accept"

# tree_as_expected: the roles and names, read again should a tick change the label meanwhile;
# leaves the tree in $tree and what it shows in $shown.
tree_as_expected() {
  local label
  tree=$(atspi tree)
  label=$(awk -F'\t' '$2 == "label" {print $3}' <<<"$tree")
  shown=$(awk -F'\t' -v label="$label" '{name = ($3 == label && $2 != "frame") ? "LABEL" : $3
                                         print $1, $2, name}' <<<"$tree")
  [[ -n "$label" && "$shown" == "$expected_tree" ]]
}

# check_tree: the roles and names; the portrait's description is one sentence.
check_tree() {
  local tree shown description
  poll 5 tree_as_expected ||
    fail "the accessible tree is"$'\n'"$shown"$'\n'"not"$'\n'"$expected_tree"
  description=$(awk -F'\t' '$2 == "image" {print $4}' <<<"$tree")
  [[ "$description" =~ ^[A-Z][^.]+\.$ ]] ||
    fail "the portrait's description is not one sentence: '$description'"
}

# check_announcements COUNT: COUNT ticks, each announced once with the label's new text. The
# client registers for the two kinds of event one after the other: what a tick sends before
# the first announcement is not counted.
check_announcements() {
  local events kind text label last_label='' last_announced='' changed=false synced=false
  local repeats=0
  events=$(atspi watch "$1")
  while IFS=$'\t' read -r kind text label; do
    case $kind in
      label)
        ! $changed || fail "the label changed twice without an announcement between:"$'\n'"$events"
        ! $synced || changed=true last_label=$text
        ;;
      announcement)
        [[ "$text" == "$label" ]] ||
          fail "the announcement said '$text' while the label showed '$label'"
        # The label does not tell of a text it already shows: a repeated apology, which comes
        # seldom; an announcement made twice would come at every tick.
        if $synced && ! $changed && { [[ "$text" != "$last_announced" ]] || ((++repeats > 1)); }; then
          fail "an announcement came without a new apology:"$'\n'"$events"
        fi
        ! $changed || [[ "$text" == "$last_label" ]] ||
          fail "the announcement said '$text', the label had changed to '$last_label'"
        changed=false synced=true last_announced=$text
        ;;
    esac
  done <<<"$events"
}

start_accessible_desktop
start_app_on_bus
wait_for_window "$APP_TITLE" >/dev/null
check_tree
check_announcements 4
check_tree

atspi press Accept
credit=$(atspi alert)
[[ "$credit" == "by "* ]] || fail "the credit box is named '$credit', not by its credit text"
focus_on() { [[ $(atspi focused) == "push button"$'\t'"$1" ]]; }
poll 5 focus_on OK || fail "the credit box opened with the focus on '$(atspi focused)', not on OK"
xclient xdotool key Tab
poll 5 focus_on Cancel || fail "Tab took the focus to '$(atspi focused)', not to Cancel"
check_announcements 1

atspi press "$button"
wait_for_exit 5
((app_status == 0)) || fail "$button's action ended the program with exit code $app_status, not 0"
echo "PASS"
