#!/usr/bin/env bash
# The installer under Wine, in a fresh prefix, as a user runs it: a silent install (/S) puts the
# files in the user's programs folder, the Start-menu shortcut, and the entry in "Installed apps"
# with the release's name, version, publisher, icon and size; the window starts from the
# shortcut, from its installed place; a silent uninstall leaves nothing of ours behind: no file,
# no shortcut, no registry value.
# Usage: installer.sh RELEASE_DIR VERSION PUBLISHER WINDOW   (WINDOW: 1 when the window is built)
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$(dirname "$0")/wine.sh"
# shellcheck source-path=SCRIPTDIR source=release.sh
source "$(dirname "$0")/release.sh"
release=$1 version=$2 publisher=$3 window=$4
setup=$release/apology-generator-$version-win64-setup.exe
[[ -f $setup ]] || fail "no installer named for version $version in $release: $(ls "$release")"

((window)) && start_desktop 1024x768
wine_prefix "$APOLOGY_WINE_DIR/installer"
wine_start
# What the prefix holds before: all of it, and nothing more, must be there after the uninstall.
files() { (cd "$WINEPREFIX" && find drive_c | sort); }
files >"$wine_dir/before"
ours() { grep -il apology "$WINEPREFIX"/*.reg || true; }
[[ -z $(ours) ]] || fail "the fresh prefix's registry already names us: $(ours)"

install_release "$setup"
expected=(apology.exe LICENSE.txt README.txt Uninstall.exe)
((window)) && expected=(apology-generator.exe "${expected[@]}")
[[ $(ls "$install_dir" | sort) == $(printf '%s\n' "${expected[@]}" | sort) ]] ||
  fail "installed in $install_dir: $(ls "$install_dir" | tr '\n' ' '), not ${expected[*]}"
installed=$(wine_run "$install_dir/apology.exe" --version | tr -d '\r')
[[ $installed == "apology $version" ]] || fail "the installed apology.exe --version says '$installed'"

# The entry in "Installed apps".
windows_dir=$(in_windows "$install_dir")
size_kib=$(($(cat "$install_dir"/* | wc -c) / 1024))
expect_value() {
  local value
  value=$(uninstall_value "$1")
  [[ $value == "$2" ]] || fail "the uninstall entry's $1 is '$value', not '$2'"
}
expect_value DisplayName "Apology Generator"
expect_value DisplayVersion "$version"
expect_value Publisher "$publisher"
expect_value InstallLocation "$windows_dir"
expect_value UninstallString "\"$windows_dir\\Uninstall.exe\""
expect_value QuietUninstallString "\"$windows_dir\\Uninstall.exe\" /S"
estimated=$(($(uninstall_value EstimatedSize)))
((estimated > 0 && estimated >= size_kib - ${#expected[@]} && estimated <= size_kib + ${#expected[@]})) ||
  fail "the uninstall entry's EstimatedSize is $estimated KiB; the files take $size_kib KiB"

if ((window)); then
  expect_value DisplayIcon "$windows_dir\\apology-generator.exe,0"
  [[ -f $shortcut ]] || fail "no Start-menu shortcut at $shortcut"
  # Started as the Start menu starts it: through the shortcut.
  wine_run start /unix "$shortcut"
  poll 30 window_titled "$APP_TITLE" >/dev/null || fail "the window did not appear from the shortcut"
  pid=$(window_property "$(window_titled "$APP_TITLE")" _NET_WM_PID)
  command=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null || true)
  [[ ${command,,} == *"${windows_dir,,}\\apology-generator.exe"* ]] ||
    fail "the window runs as '$command', not from $windows_dir"
  wine_run taskkill /f /im apology-generator.exe >/dev/null
else
  [[ ! -e $shortcut ]] || fail "a Start-menu shortcut without the window: $shortcut"
fi

# The uninstaller starts a copy of itself from %TEMP% and returns at once.
wine_run "$install_dir/Uninstall.exe" /S
poll 30 eval '[[ ! -e $install_dir ]]' || fail "the uninstaller left $install_dir: $(ls "$install_dir")"
[[ ! -e $shortcut ]] || fail "the uninstaller left the shortcut $shortcut"
[[ -z $(uninstall_value DisplayName) ]] || fail "the uninstaller left the uninstall entry"
# The uninstaller's copy in %TEMP% is Windows' to delete at the next start, as NSIS leaves it;
# its folder, empty then, stays until %TEMP% is cleaned. The registry reaches the disk when the
# prefix stops.
wine_stop
wine_restart
while IFS= read -r entry; do
  [[ $entry == drive_c/users/*/Temp/~nsu*.tmp && -z $(ls -A "$WINEPREFIX/$entry") ]] ||
    fail "the uninstall left behind $entry"
done < <(files | diff "$wine_dir/before" - | sed -n 's/^> //p')
gone=$(files | diff "$wine_dir/before" - | sed -n 's/^< //p' || true)
[[ -z $gone ]] || fail "the install and uninstall removed what was there before: $gone"
[[ -z $(ours) ]] || fail "the uninstall left registry values naming us in $(ours)"
echo "PASS: installed, started and removed again"
