#!/usr/bin/env bash
# The portable zip holds exactly the two programs, the licence, the third-party notices and the
# README, in one folder named for the release; unpacked anywhere, its programs start from there
# under Wine: the command answers, and the window appears.
# Usage: portable_zip.sh RELEASE_DIR VERSION LICENSE WINDOW   (WINDOW: 1 when the window is built)
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$(dirname "$0")/wine.sh"
# shellcheck source-path=SCRIPTDIR source=release.sh
source "$(dirname "$0")/release.sh"
release=$1 version=$2 license=$3 window=$4
folder=apology-generator-$version-win64
zip=$release/$folder.zip
[[ -f $zip ]] || fail "no zip named for version $version in $release: $(ls "$release")"

expected=(apology.exe LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt)
((window)) && expected+=(apology-generator.exe)
[[ $(unzip -Z1 "$zip" | sort) == $(printf "$folder/%s\n" "${expected[@]}" | sort) ]] ||
  fail "the zip holds $(unzip -Z1 "$zip" | tr '\n' ' '), not ${expected[*]} in $folder/"

((window)) && start_desktop 1024x768
wine_prefix "$APOLOGY_WINE_DIR/portable_zip"
wine_start

# Where people unpack things: a folder of their own on C: with spaces and accents, and another
# drive.
places=("$(wine_path 'C:\Program files of mine\Ünïcödé apps')" "$wine_dir/elsewhere")
for place in "${places[@]}"; do
  mkdir -p "$place"
  unzip -q "$zip" -d "$place"
  unpacked=$place/$folder
  sed 's/$/\r/' "$license" | cmp -s - "$unpacked/LICENSE.txt" ||
    fail "LICENSE.txt is not the licence with Windows' line ends"
  for owed in THIRD-PARTY-NOTICES.txt LICENSE.txt; do
    cmp -s "$release/$owed" "$unpacked/$owed" ||
      fail "$owed is not the release's, beside apology-$version-win64.exe"
  done
  grep -q "^Apology Generator $version for Windows" "$unpacked/README.txt" ||
    fail "README.txt does not start with the release: $(head -1 "$unpacked/README.txt")"
  # Started from elsewhere, with the folder as its working directory as Explorer does.
  answer=$(cd "$unpacked" && wine_ask "$unpacked/apology.exe" --version | tr -d '\r')
  [[ $answer =~ ^"apology $version"( \(commit [0-9a-f]{12}(-dirty)?\))?$ ]] || fail "apology.exe --version in $place says '$answer'"
  if ((window)); then
    (cd "$unpacked" && wine_run start /unix "$unpacked/apology-generator.exe")
    poll 30 window_titled "$APP_TITLE" >/dev/null ||
      fail "the window in $(in_windows "$unpacked") did not appear"
    wine_run taskkill /f /im apology-generator.exe >/dev/null
    poll 10 eval '! window_titled "$APP_TITLE" >/dev/null' || fail "the window did not end"
  fi
done
echo "PASS: the zip's programs start from ${#places[@]} places"
