#!/usr/bin/env bash
# The page in a real Firefox (not headless) on Xvfb, as a screen reader reads it over AT-SPI: the
# label a polite live region whose text at each change is the command's sentence for the
# reading the page took, spaces and the grave accent kept.
usage="usage: accessibility_firefox.sh SITE_DIR APOLOGY"
site=${1:?$usage}
APOLOGY=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=../a11y/lib.sh
source "$(dirname "$0")/../a11y/lib.sh"
[[ -x /usr/bin/firefox-esr ]] || skip "firefox-esr is not installed (scripts/install-deps web)"
here=$(realpath "$(dirname "$0")")
readonly here

# The sentences the command gives for the readings the page is handed, in turn.
mapfile -t sentences < <(node --input-type=module -e "
  import { CHOSEN_READINGS } from '$here/chosen_readings.mjs';
  import { commandTick } from '$here/page_lib.mjs';
  for (const reading of CHOSEN_READINGS) console.log(commandTick('$APOLOGY', reading, [1024, 768]).sentence);")
((${#sentences[@]} > 0)) || fail "no sentences from the command for the chosen readings"

start_accessible_desktop
"${tagged[@]}" node "$here/page_on_desktop.mjs" firefox "$site" \
  >"$e2e_dir/page.out" 2>"$e2e_dir/page.err" &
page_pid=$!
also_started+=("$page_pid")
poll "$STARTUP_SECONDS" eval 'grep -qx shown "$e2e_dir/page.out" || ! kill -0 $page_pid 2>/dev/null'
if ! grep -qx shown "$e2e_dir/page.out"; then
  grep -q '^SKIP: ' "$e2e_dir/page.out" && skip "$(sed -n 's/^SKIP: //p' "$e2e_dir/page.out")"
  fail "Firefox did not show the page: $(tail -3 "$e2e_dir/page.err")"
fi

heard=$e2e_dir/heard.txt
APOLOGY_ATSPI_APP=Firefox atspi live ${#sentences[@]} >"$heard"
read -r _ role id politeness atomic <"$heard"
[[ "$role $id $politeness $atomic" == "paragraph label polite true" ]] ||
  fail "the live region is the $role \"$id\", $politeness, atomic $atomic: not the label, polite and atomic"
mapfile -t texts < <(sed -n 's/^text\t//p' "$heard")
# The client may start after the first tick: the changes it saw follow on from the one it met.
[[ ${texts[0]} != SORRY! ]] || texts=("${texts[@]:1}")
for ((i = 0; i < ${#sentences[@]}; i++)); do
  [[ ${texts[i]} == "${sentences[i]}" ]] && continue
  for ((first = 0; first < ${#sentences[@]}; first++)); do
    [[ ${texts[0]} == "${sentences[first]}" ]] && break
  done
  ((first < ${#sentences[@]})) || fail "the live region read \"${texts[0]}\", no sentence the page was given"
  expected=${sentences[(first + i) % ${#sentences[@]}]}
  [[ ${texts[i]} == "$expected" ]] ||
    fail "change $((i + 1)) of the live region reads \"${texts[i]}\", the command says \"$expected\""
done
echo "PASS: Firefox over AT-SPI: the label a polite, atomic live region, ${#sentences[@]} changes heard as the command's sentences"
