#!/usr/bin/env bash
# What a screen reader user hears: Orca, speaking into a file, says the window's name and its
# Accept button when the window appears, each apology as the label shows it, and the credit when
# Accept is pressed. Prints what Orca said.
usage="usage: screen_reader.sh PATH-TO-apology-generator"
APP=${1:?$usage}
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

# said TEXT: whether Orca has said TEXT. The speech module gets long utterances in pieces,
# a line each, that join again without the line breaks; Orca reads an ellipsis as "dot dot dot",
# and spaces run together.
said() {
  local text=${1//.../ dot dot dot }
  tr -d '\n' <"$spoken" | tr -s ' ' | grep -qF -- "$(tr -s ' ' <<<"$text")"
}

# heard WHAT TEXT: waits until Orca has said TEXT, or fails naming WHAT.
heard() {
  poll 10 said "$2" || fail "Orca did not say $1 ('$2'); it said:"$'\n'"$(cat "$spoken")"
}

start_accessible_desktop screen-reader
start_screen_reader
start_app_on_bus
wait_for_window "$APP_TITLE" >/dev/null
heard "the window's name" "$APP_TITLE frame"
heard "the focused button" "Accept push button"

# The label's texts at three ticks, as the accessibility bus tells them.
atspi watch 3 >"$e2e_dir/ticks"
mapfile -t apologies < <(awk -F'\t' '$1 == "announcement" {print $2}' "$e2e_dir/ticks")
poll 10 said "notification ${apologies[-1]}" || true
spoken_apologies=0
for apology in "${apologies[@]}"; do
  ! said "notification $apology" || spoken_apologies=$((spoken_apologies + 1))
done
((spoken_apologies >= 2)) || fail "Orca said $spoken_apologies of the apologies the label showed" \
  "(${apologies[*]}); it said:"$'\n'"$(cat "$spoken")"

atspi press Accept
heard "the credit" "$(atspi alert)"
atspi press OK
wait_for_exit 5
((app_status == 0)) || fail "OK ended the program with exit code $app_status, not 0"

echo "What Orca said:"
cat "$spoken"
echo "PASS"
