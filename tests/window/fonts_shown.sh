#!/usr/bin/env bash
# The window draws alike whether Qt is shown every installed face or only those the user's
# fontconfig rules give for the fonts it draws with: the form after a tick, after ticks with
# long sentences and the credit box, pixel for pixel, at the scale factor given, at a first
# start and at the next, which reads the choice back from the cache. Also where the user's own
# rules choose other faces, styles and rendering or leave faces out, where fontconfig cannot
# read its configuration file and where it knows no font at all; nothing of ours is said on
# stderr in any of these.
usage="usage: fonts_shown.sh PROBE SCALE"
probe=${1:?$usage}
scale=${2:?$usage}
# shellcheck source-path=SCRIPTDIR source=fonts_lib.sh
source "$(dirname "$0")/fonts_lib.sh"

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
# rules NAME RULE: a user's fonts.conf holding that one rule, in a configuration folder NAME.
rules() {
  mkdir -p "$e2e_dir/$1/fontconfig"
  printf '<?xml version="1.0"?>\n<fontconfig>\n%s\n</fontconfig>\n' "$2" \
    >"$e2e_dir/$1/fontconfig/fonts.conf"
}
rules small-serif '<match target="pattern">
  <test name="pixelsize" compare="less_eq"><double>12</double></test>
  <edit name="family" mode="prepend" binding="strong"><string>DejaVu Serif</string></edit>
</match>'
rules bold-italic '<match target="pattern">
  <test name="family"><string>Comic Sans MS</string></test>
  <edit name="weight" mode="assign"><const>bold</const></edit>
  <edit name="slant" mode="assign"><const>italic</const></edit>
</match>'
rules medium '<match target="pattern"><edit name="weight" mode="assign"><const>medium</const></edit></match>'
rules no-comic '<selectfont><rejectfont><glob>*/ComicNeue-*</glob></rejectfont></selectfont>'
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
  "serif up to 12 pixels|XDG_CONFIG_HOME=$e2e_dir/small-serif|-|-|-"
  "Comic Sans MS bold italic|XDG_CONFIG_HOME=$e2e_dir/bold-italic|Comic Neue|-|-"
  "every weight medium|XDG_CONFIG_HOME=$e2e_dir/medium|-|-|-"
  "the Comic faces left out|XDG_CONFIG_HOME=$e2e_dir/no-comic|-|-|-"
  "interface font at another size|QT_FONT_DPI=144|-|-|-"
  "unreadable configuration|FONTCONFIG_FILE=$e2e_dir/unreadable.conf|-|-|-"
  "no fonts at all|FONTCONFIG_FILE=$e2e_dir/no-fonts.conf|-|-|-"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r case variable label interface colours <<<"$entry"
  all=$e2e_dir/$RANDOM-all shown=$e2e_dir/$RANDOM-shown cached=$e2e_dir/$RANDOM-cached
  cache=XDG_CACHE_HOME=$(mktemp -d "$e2e_dir/cache.XXXXXX")
  probe all "$all" "$cache" ${variable:+"$variable"}
  probe shown "$shown" "$cache" ${variable:+"$variable"}
  same_drawing "$case" "$all" "$shown"
  probe shown "$cached" "$cache" ${variable:+"$variable"}
  same_drawing "$case, from the cache" "$all" "$cached"
  [[ $label == - || $(reported "$shown" label) == "$label" ]] ||
    fail "$case: the label draws with $(reported "$shown" label), not $label"
  for what in button box; do
    [[ $interface == - || $(reported "$shown" "$what") == "$interface" ]] ||
      fail "$case: the $what draws with $(reported "$shown" "$what"), not $interface"
  done
  label_area="$((177 * scale))x$((56 * scale))+0+$((192 * scale))"
  [[ $colours == - || $scale != 1 || $(region_colours "$shown/form.png" "$label_area" | wc -l) -le $colours ]] ||
    fail "$case: the label holds shades the user's rendering rules leave out"
  families=$(reported "$shown" families)
  [[ $case == "no fonts at all" ]] || (($(reported "$all" families) > families)) ||
    fail "$case: Qt lists as many families with all faces as with only those drawn with"
done
