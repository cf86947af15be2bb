#!/usr/bin/env bash
# The window draws alike whether Qt is shown every installed face or only those the user's
# fontconfig rules give for the fonts it draws with: the form after a tick and the credit box,
# pixel for pixel, at the scale factor given. Also where the user's own rules choose other
# faces and rendering, where fontconfig cannot read its configuration file and where it knows
# no font at all; nothing of ours is said on stderr in any of these.
usage="usage: fonts_shown.sh PROBE SCALE"
probe=${1:?$usage}
scale=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
require_tools compare
start_desktop 1024x768

# The user's own rules: another face for the label's family, another interface face (on a
# plain desktop Qt takes its interface font from fontconfig's sans-serif), and no antialiasing.
mkdir -p "$e2e_dir/config/fontconfig"
cat >"$e2e_dir/config/fontconfig/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match>
    <test name="family"><string>Comic Sans MS</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Serif</string></edit>
  </match>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="font"><edit name="antialias" mode="assign"><bool>false</bool></edit></match>
</fontconfig>
CONF
echo "this is not a fontconfig file" >"$e2e_dir/unreadable.conf"
chmod 000 "$e2e_dir/unreadable.conf"
cat >"$e2e_dir/no-fonts.conf" <<'CONF'
<?xml version="1.0"?>
<fontconfig><cachedir>CACHE</cachedir></fontconfig>
CONF
sed -i "s|CACHE|$e2e_dir/cache|" "$e2e_dir/no-fonts.conf"

# NAME|VARIABLE|LABEL|INTERFACE|COLOURS: the families the label and the button and the box
# must draw with, and how many colours the label may hold at scale 1 (2 without antialiasing: ink and yellow; at any
# other scale Qt antialiases whatever the rules say); "-" for whatever the machine's rules give.
cases=(
  "plain||-|-|-"
  "user's rules|XDG_CONFIG_HOME=$e2e_dir/config|DejaVu Serif|DejaVu Sans Mono|2"
  "interface font at another size|QT_FONT_DPI=144|-|-|-"
  "unreadable configuration|FONTCONFIG_FILE=$e2e_dir/unreadable.conf|-|-|-"
  "no fonts at all|FONTCONFIG_FILE=$e2e_dir/no-fonts.conf|-|-|-"
)

# probe MODE OUT VARIABLE: the probe's drawings and report in OUT; fails if it cannot draw.
probe() {
  mkdir -p "$2"
  "${tagged[@]}" "${plain_session[@]}" QT_QPA_PLATFORM=xcb "QT_SCALE_FACTOR=$scale" ${3:+"$3"} \
    dbus-run-session -- "$probe" "$1" "$2" >"$2/report" 2>"$2/stderr.all" ||
    fail "$case: the probe ($1 faces) did not draw: $(tail -3 "$2/stderr.all")"
  grep -v 'dbus-daemon\[' "$2/stderr.all" >"$2/stderr" || true
}

reported() { sed -n "s/^$2=//p" "$1/report"; }

for entry in "${cases[@]}"; do
  IFS='|' read -r case variable label interface colours <<<"$entry"
  all=$e2e_dir/$RANDOM-all shown=$e2e_dir/$RANDOM-shown
  probe all "$all" "$variable"
  probe shown "$shown" "$variable"
  for picture in form box; do
    differ=$(compare -metric AE "$all/$picture.png" "$shown/$picture.png" null: 2>&1) || true
    [[ "$differ" == 0 ]] ||
      fail "$case: the $picture differs in $differ pixels with only the faces drawn with"
  done
  for what in label button box; do
    [[ $(reported "$all" "$what") == $(reported "$shown" "$what") ]] ||
      fail "$case: the $what draws with $(reported "$shown" "$what") instead of $(reported "$all" "$what")"
  done
  [[ $label == - || $(reported "$shown" label) == "$label" ]] ||
    fail "$case: the label draws with $(reported "$shown" label), not $label"
  for what in button box; do
    [[ $interface == - || $(reported "$shown" "$what") == "$interface" ]] ||
      fail "$case: the $what draws with $(reported "$shown" "$what"), not $interface"
  done
  label_area="$((177 * scale))x$((56 * scale))+0+$((192 * scale))"
  [[ $colours == - || $scale != 1 || $(region_colours "$shown/form.png" "$label_area" | wc -l) -le $colours ]] ||
    fail "$case: the label holds shades the user's rendering rules leave out"
  cmp -s "$all/stderr" "$shown/stderr" ||
    fail "$case: with only the faces drawn with, stderr says: $(diff "$all/stderr" "$shown/stderr")"
  families=$(reported "$shown" families)
  ((families <= 8)) || fail "$case: Qt still lists $families font families"
  [[ $case == "no fonts at all" ]] || (($(reported "$all" families) > families)) ||
    fail "$case: Qt lists as many families with all faces as with only those drawn with"
done
