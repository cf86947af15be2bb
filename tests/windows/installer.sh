#!/usr/bin/env bash
# The installer and its uninstaller under Wine, as a user runs them, one case a run, each in a
# fresh prefix. "The older release" is another version of it with one file more
# (older_release.sh); "held" is the installed window's .exe held open as Windows holds a
# running program's (Wine does not), for as long as the window runs.
#   fresh              a silent install (/S) puts the files in the user's programs folder, the
#                      Start-menu shortcut, and the entry in "Installed apps" with the release's
#                      name, version, publisher, icon and size; the window starts from the
#                      shortcut, from its installed place; a silent uninstall leaves nothing of
#                      ours behind: no file, no shortcut, no registry value, not its own copy in
#                      %TEMP% nor that copy's folder
#   over-running       the older release installed, its window running with the credit box
#                      open, held: the silent install closes the window, which ends with 0 as
#                      after Accept, and leaves exactly the release: its files and not the
#                      older's own, one entry, one shortcut
#   will-not-close     the older release installed, a window of the program's class that ignores
#                      WM_CLOSE: the silent install exits with 2 and changes nothing
#   second-folder      the older release in the default folder, the release installed into
#                      another (/D=): the older's folder is gone, one entry and one shortcut,
#                      both the new folder's
#   uninstall-running  the release installed, its window running, held: the silent uninstall
#                      closes the window, which ends with 0, and nothing of ours is left
#   uninstall-interactive  the release installed, its uninstaller run as "Installed apps" runs
#                      it: Uninstall, then Close, and nothing of ours is left, in %TEMP% neither
#   uninstall-will-not-close  the release installed, a window that ignores WM_CLOSE: the silent
#                      uninstall exits with 2 and everything stays
#   interactive-retry  the older release installed, a window that ignores WM_CLOSE: the
#                      interactive install says the program is running, with Retry and Cancel;
#                      once the window is gone, Retry installs the release
#   file-held          the older release installed, one of its files held open: the silent
#                      install exits with 2 and changes nothing; the interactive one names the file
#   file-unwritable    a folder in the place of one of the release's files: the silent install
#                      exits with 2 (it never skips a file), and its uninstall entry stays for what
#                      it wrote
#   created-folders    the release installed (/D=) into C:\Made\Deep\Apology, none of them there:
#                      the uninstall removes all three; into C:\Games\Apology, C:\Games there
#                      already, empty: the uninstall removes Apology and leaves C:\Games
# and, with Wine run as a user who is not root (wine_user: Wine as root ignores the read-only
# attribute and may remove any file):
#   read-only          the release installed, its README.txt made read-only: the silent install
#                      over it installs the release, and the silent uninstall, with it read-only
#                      again, removes everything
#   foreign-file       the release installed (/D=) into a folder that holds a file of someone
#                      else's, which the user may not write: the install and the uninstall leave
#                      that file as it was, and the folder with it
#   file-unremovable   the release installed, its README.txt replaced by a read-only one of
#                      someone else's, which the user may not make writable: the interactive
#                      uninstaller names it, and the entry, the shortcut and Uninstall.exe stay
# Usage: installer.sh RELEASE_DIR VERSION PUBLISHER WINDOW CASE
#                     [OLDER_SETUP OLDER_VERSION HOLD_IMAGE_EXE STUBBORN_WINDOW_EXE DIALOG_CONTROLS_EXE]
#   (WINDOW: 1 when the window is built; the cases with an older release, a running copy or a
#   box need it and the last five arguments)
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$(dirname "$0")/wine.sh"
# shellcheck source-path=SCRIPTDIR source=release.sh
source "$(dirname "$0")/release.sh"
release=$1 version=$2 publisher=$3 window=$4 case_name=$5
older_setup=${6:-} older_version=${7:-} hold_image=${8:-} stubborn_window=${9:-}
dialog_controls=${10:-}
setup=$release/apology-generator-$version-win64-setup.exe
[[ -f $setup ]] || fail "no installer named for version $version in $release: $(ls "$release")"
readonly window_class=apology-generator.TForm1 # the Win32 window's, as the installer finds it
expected=(apology.exe LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt Uninstall.exe)
((window)) && expected=(apology-generator.exe "${expected[@]}")

case $case_name in
  read-only | foreign-file) unset DISPLAY ;; # (silent only)
  *) ((window)) && start_desktop 1024x768 ;;
esac
case $case_name in read-only | foreign-file | file-unremovable) wine_user ;; esac
wine_prefix "$APOLOGY_WINE_DIR/installer.$case_name"
wine_start
files() { (cd "$WINEPREFIX" && find drive_c | sort); }
ours() { grep -il apology "$WINEPREFIX"/*.reg || true; }

# What a user sees of an install: our files (size and time), shortcuts and uninstall entries.
installed_state() {
  (cd "$WINEPREFIX" && find drive_c -ipath '*apology*' -not -ipath '*/temp/*' -printf '%p %s %T@\n' | sort)
  wine_reg query "${uninstall_key%\\*}" /s 2>/dev/null | tr -d '\r' | grep -v '^$' || true
}

# expect_release DIR: exactly the release is installed in DIR: the zip's files and the
# uninstaller, one entry, for DIR and this version, and one shortcut.
expect_release() {
  local dir=$1 file unpacked=$wine_dir/unpacked folder=apology-generator-$version-win64
  [[ $(ls "$dir" | sort) == $(printf '%s\n' "${expected[@]}" | sort) ]] ||
    fail "installed in $dir: $(ls "$dir" | tr '\n' ' '), not ${expected[*]}"
  rm -rf "$unpacked"
  unzip -q "$release/$folder.zip" -d "$unpacked"
  # (The older release's programs are not stripped, so none of them passes for the release's.)
  for file in "$unpacked/$folder"/*; do
    cmp -s "$file" "$dir/${file##*/}" || fail "the installed ${file##*/} is not the release's"
  done
  local entries
  entries=$(wine_reg query "${uninstall_key%\\*}" | tr -d '\r' | grep -ic '\\apology' || true)
  ((entries == 1)) || fail "$entries entries of ours in \"Installed apps\", not one"
  [[ $(uninstall_value DisplayVersion) == "$version" ]] ||
    fail "the uninstall entry's version is '$(uninstall_value DisplayVersion)', not $version"
  [[ $(uninstall_value InstallLocation) == "$(in_windows "$dir")" ]] ||
    fail "the uninstall entry is for '$(uninstall_value InstallLocation)', not $(in_windows "$dir")"
  local shortcuts
  shortcuts=$(find "$(dirname "$shortcut")" -iname '*apology*' | wc -l)
  if ((window)); then [[ -f $shortcut && $shortcuts == 1 ]]; else ((shortcuts == 0)); fi ||
    fail "$shortcuts Start-menu shortcuts of ours, not $window"
}

# The window started as the Start menu starts it, through the shortcut, runs from DIR.
expect_shortcut_starts() {
  local windows_dir pid command
  windows_dir=$(in_windows "$1")
  wine_run start /unix "$shortcut"
  poll 30 window_titled "$APP_TITLE" >/dev/null || fail "the window did not appear from the shortcut"
  pid=$(window_property "$(window_titled "$APP_TITLE")" _NET_WM_PID)
  command=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null || true)
  [[ ${command,,} == *"${windows_dir,,}\\apology-generator.exe"* ]] ||
    fail "the window runs as '$command', not from $windows_dir"
  wine_run taskkill /f /im apology-generator.exe >/dev/null
  poll 10 eval '! window_titled "$APP_TITLE" >/dev/null' || fail "the window did not end"
}

# background NAME READY EXE ARG...: EXE runs on (a test's helper) once it has said READY.
background() {
  local out=$wine_dir/$1.out
  wine "${@:3}" >"$out" 2>&1 &
  also_started+=($!)
  poll 10 grep -q "$2" "$out" || fail "$1 did not start: $(cat "$out")"
}

# The installed window, started as a user starts it, its .exe held as Windows holds it.
start_held_window() {
  APP=$install_dir/apology-generator.exe # what lib.sh names the program under test
  start_app -- wine "$APP"
  wait_for_window "$APP_TITLE" >/dev/null
  background hold_image holding "$hold_image" "$(in_windows "$install_dir/apology-generator.exe")" \
    "$window_class"
}

has_focus() { [[ $(xclient xdotool getactivewindow 2>/dev/null) == "$1" ]]; }

# dialog_of OWNER-TITLE: the box OWNER-TITLE's window shows, its title and controls, "Class: text" a
# line.
dialog_of() { wine "$dialog_controls" "$1" | tr -d '\r'; }

# install_interactively: the installer started as a user starts it, Install chosen on its folder
# page while the program will not close; sets setup_pid, setup_window, and box to the box it
# shows then (dialog_of).
install_interactively() {
  wine "$setup" >"$wine_dir/setup.out" 2>&1 &
  setup_pid=$!
  also_started+=("$setup_pid")
  setup_title="Apology Generator Setup " # (NSIS ends its title with the page's, here empty)
  poll 30 window_titled "$setup_title" >/dev/null || fail "the installer's window did not appear"
  setup_window=$(window_titled "$setup_title")
  poll 5 has_focus "$setup_window" || fail "the installer did not take the keyboard focus"
  xclient xdotool key Return # Install, on the folder page
  box=$(poll 20 dialog_of "$setup_title") || fail "the installer showed no box"
}

start_stubborn_window() { background stubborn_window open "$stubborn_window" "$window_class"; }

# install_older: the older release, installed silently, with its own file.
install_older() {
  install_release "$older_setup"
  [[ -f $install_dir/Older-only.txt ]] || fail "the older release did not install its own file"
  [[ $(uninstall_value DisplayVersion) == "$older_version" ]] || fail "the older release's entry is not $older_version's"
}

# refuses INSTALLER ARG...: run silently while a window will not close, it exits with 2 (NSIS's
# "aborted") and what is installed stays as it was.
refuses() {
  local before status=0
  before=$(installed_state)
  wine_run "$@" || status=$?
  ((status == 2)) || fail "$(basename "$1") ${*:2} ended with $status while the program would not close"
  [[ $(installed_state) == "$before" ]] ||
    fail "$(basename "$1") changed what is installed: $(diff <(echo "$before") <(installed_state))"
}

# The uninstaller starts a copy of itself from %TEMP% and returns at once.
# The uninstaller has ended when its copy in %TEMP% has gone, with its folder, two seconds after
# the copy ends (a prefix stopped before then may see the clean-up start a server of its own).
temp_copies() { find "$WINEPREFIX/drive_c/users" -path '*/Temp/~nsu*'; }
uninstaller_ended() {
  poll 30 eval '[[ -z $(temp_copies) ]]' || fail "the uninstaller left its copy: $(temp_copies)"
}

uninstall_and_wait() {
  wine_run "$install_dir/Uninstall.exe" /S
  poll 30 eval '[[ ! -e $install_dir ]]' || fail "the uninstaller left $install_dir: $(ls "$install_dir")"
  uninstaller_ended
  [[ ! -e $shortcut ]] || fail "the uninstaller left the shortcut $shortcut"
  [[ -z $(uninstall_value DisplayName) ]] || fail "the uninstaller left the uninstall entry"
}

case $case_name in
  fresh)
    # What the prefix holds before: all of it, and nothing more, must be there after the uninstall.
    files >"$wine_dir/before"
    [[ -z $(ours) ]] || fail "the fresh prefix's registry already names us: $(ours)"
    install_release "$setup"
    expect_release "$install_dir"
    installed=$(wine_ask "$install_dir/apology.exe" --version | tr -d '\r')
    [[ $installed =~ ^"apology $version"( \(commit [0-9a-f]{12}(-dirty)?\))?$ ]] ||
      fail "the installed apology.exe --version says '$installed'"

    # The entry in "Installed apps".
    windows_dir=$(in_windows "$install_dir")
    size_kib=$(($(cat "$install_dir"/* | wc -c) / 1024))
    expect_value() {
      local value
      value=$(uninstall_value "$1")
      [[ $value == "$2" ]] || fail "the uninstall entry's $1 is '$value', not '$2'"
    }
    expect_value DisplayName "Apology Generator"
    expect_value Publisher "$publisher"
    expect_value UninstallString "\"$windows_dir\\Uninstall.exe\""
    expect_value QuietUninstallString "\"$windows_dir\\Uninstall.exe\" /S"
    estimated=$(($(uninstall_value EstimatedSize)))
    ((estimated > 0 && estimated >= size_kib - ${#expected[@]} && estimated <= size_kib + ${#expected[@]})) ||
      fail "the uninstall entry's EstimatedSize is $estimated KiB; the files take $size_kib KiB"
    # Sharp at 150 %: the installer says it is DPI aware in its manifest.
    grep -aqE '<dpiAware[^>]*>true</dpiAware>' "$setup" || fail "the installer's manifest is not DPI aware"

    if ((window)); then
      expect_value DisplayIcon "$windows_dir\\apology-generator.exe,0"
      expect_shortcut_starts "$install_dir"
    else
      [[ ! -e $shortcut ]] || fail "a Start-menu shortcut without the window: $shortcut"
    fi

    uninstall_and_wait
    # Its copy in %TEMP% goes too, with its folder, once it has ended; nothing is left for the
    # next start either. The registry reaches the disk when the prefix stops.
    left() { files | diff "$wine_dir/before" - | sed -n 's/^> //p' || true; }
    poll 30 eval '[[ -z $(left) ]]' || fail "the uninstall left behind $(left)"
    wine_stop
    wine_restart
    [[ -z $(left) ]] || fail "the uninstall left behind, after a restart, $(left)"
    gone=$(files | diff "$wine_dir/before" - | sed -n 's/^< //p' || true)
    [[ -z $gone ]] || fail "the install and uninstall removed what was there before: $gone"
    [[ -z $(ours) ]] || fail "the uninstall left registry values naming us in $(ours)"
    ;;
  over-running)
    install_older
    start_held_window
    # Closed while the credit box is open, too, as after Accept.
    form=$(window_titled "$APP_TITLE")
    xclient xdotool key --window "$form" Return
    poll 5 other_window_has_focus "$form" || fail "Return in the window opened no credit box"
    install_release "$setup"
    wait_for_exit 10
    ((app_status == 0)) || fail "the window closed by the installer ended with $app_status, not 0"
    expect_release "$install_dir"
    ;;
  will-not-close)
    install_older
    start_stubborn_window
    refuses "$setup" /S
    ;;
  second-folder)
    install_older
    older_dir=$install_dir
    # /D= takes the rest of the command line as the folder, unquoted: so no space here.
    other=$(wine_path 'C:\Games\Apology')
    install_release "$setup" "/D=$(in_windows "$other")"
    [[ ! -e $older_dir ]] || fail "the older release's folder stays: $(ls "$older_dir")"
    expect_release "$other"
    expect_shortcut_starts "$other"
    ;;
  uninstall-running)
    install_release "$setup"
    start_held_window
    uninstall_and_wait
    wait_for_exit 10
    ((app_status == 0)) || fail "the window closed by the uninstaller ended with $app_status, not 0"
    ;;
  uninstall-interactive)
    install_release "$setup"
    wine "$install_dir/Uninstall.exe" >"$wine_dir/uninstall.out" 2>&1 &
    also_started+=($!)
    uninstall_title="Apology Generator Uninstall " # (as the installer's, with the page's, empty)
    poll 30 window_titled "$uninstall_title" >/dev/null || fail "the uninstaller's window did not appear"
    poll 5 has_focus "$(window_titled "$uninstall_title")" || fail "the uninstaller did not take the focus"
    xclient xdotool key Return # Uninstall, on the confirmation page
    poll 30 eval '[[ ! -e $install_dir ]]' || fail "the uninstaller left $install_dir: $(ls "$install_dir")"
    # Close, on the last page, once the uninstall has enabled it.
    poll 20 eval 'xclient xdotool key Return; sleep 0.5; ! window_titled "$uninstall_title" >/dev/null' ||
      fail "the uninstaller did not end"
    uninstaller_ended
    ;;
  uninstall-will-not-close)
    install_release "$setup"
    start_stubborn_window
    # In place (_?=), the uninstaller's status is its own, not that of the copy it starts.
    refuses "$install_dir/Uninstall.exe" /S "_?=$(in_windows "$install_dir")"
    ;;
  interactive-retry)
    install_older
    start_stubborn_window
    install_interactively
    [[ $box == *"Static: Apology Generator is running. Close it"* && $box == *"Button: &Retry"* && $box == *"Button: Cancel"* ]] ||
      fail "the installer's box for the running program holds: $box"
    wine_run taskkill /f /im "$(basename "$stubborn_window")" >/dev/null
    poll 5 eval '! has_focus "$setup_window"' || fail "the box did not take the keyboard focus"
    xclient xdotool key Return # Retry
    poll 30 eval '[[ -f $install_dir/Uninstall.exe && ! -e $install_dir/Older-only.txt ]]' ||
      fail "Retry did not install the release"
    poll 10 has_focus "$setup_window" || fail "the installer's last page did not take the keyboard focus"
    # Close, on the last page, once the install has enabled it.
    poll 20 eval 'xclient xdotool key Return; sleep 0.5; ! kill -0 $setup_pid 2>/dev/null' ||
      fail "the installer did not end"
    status=0
    wait "$setup_pid" || status=$?
    ((status == 0)) || fail "the installer ended with $status after Retry"
    expect_release "$install_dir"
    ;;
  file-held)
    install_older
    held=$(in_windows "$install_dir/README.txt")
    background hold_image holding "$hold_image" "$held"
    refuses "$setup" /S
    # The interactive one names the file.
    install_interactively
    [[ ${box,,} == *"static: ${held,,} is in use. close it"* ]] || fail "the installer's box for the held file holds: $box"
    ;;
  file-unwritable)
    release_places
    mkdir -p "$install_dir/README.txt"
    status=0
    wine_run "$setup" /S || status=$?
    ((status == 2)) || fail "the install ended with $status though README.txt could not be written"
    [[ -f $install_dir/Uninstall.exe && $(uninstall_value InstallLocation) == "$(in_windows "$install_dir")" ]] ||
      fail "the failed install left no uninstall entry for what it wrote"
    ;;
  file-unremovable)
    install_release "$setup"
    readme=$install_dir/README.txt
    cp "$readme" "$wine_dir/README.txt" && rm "$readme"
    cp "$wine_dir/README.txt" "$readme" # this script's user's, not Wine's,
    chmod a-w "$readme"                   # and read-only, as Wine cannot make it writable
    # In place (_?=), as "Installed apps" does not run it, so that its window is the one here.
    wine "$install_dir/Uninstall.exe" "_?=$(in_windows "$install_dir")" >"$wine_dir/uninstall.out" 2>&1 &
    also_started+=($!)
    uninstall_title="Apology Generator Uninstall " # (as the installer's, with the page's, empty)
    poll 30 window_titled "$uninstall_title" >/dev/null || fail "the uninstaller's window did not appear"
    poll 5 has_focus "$(window_titled "$uninstall_title")" || fail "the uninstaller did not take the focus"
    xclient xdotool key Return # Uninstall, on the confirmation page
    box=$(poll 20 dialog_of "$uninstall_title") || fail "the uninstaller showed no box"
    [[ ${box,,} == *"static: not removed: $(in_windows "$readme" | tr '[:upper:]' '[:lower:]')."* ]] ||
      fail "the uninstaller's box for the file it could not remove holds: $box"
    [[ -f $install_dir/Uninstall.exe && -e $shortcut && -n $(uninstall_value DisplayName) ]] ||
      fail "the uninstall that could not remove README.txt did not keep what uninstalls again"
    ;;
  created-folders)
    # install_and_uninstall FOLDER: the release installed in FOLDER, then uninstalled silently.
    install_and_uninstall() {
      local dir
      dir=$(wine_path "$1")
      install_release "$setup" "/D=$1"
      [[ -f $dir/Uninstall.exe ]] || fail "the release did not install into $1"
      wine_run "$dir/Uninstall.exe" /S
      poll 30 eval '[[ ! -e $dir ]]' || fail "the uninstaller left $1"
      uninstaller_ended
    }
    made=$(wine_path 'C:\Made')
    install_and_uninstall 'C:\Made\Deep\Apology'
    poll 10 eval '[[ ! -e $made ]]' || fail "the uninstall left what the install made: $(find "$made")"
    games=$(wine_path 'C:\Games')
    mkdir "$games"
    install_and_uninstall 'C:\Games\Apology'
    [[ -d $games && -z $(ls -A "$games") ]] || fail "the uninstall did not leave C:\Games as it was"
    ;;
  read-only)
    install_release "$setup"
    readme=$(in_windows "$install_dir/README.txt")
    wine_run attrib +r "$readme"
    [[ $(stat -c %A "$install_dir/README.txt") != *w* ]] || fail "attrib +r left README.txt writable"
    install_release "$setup"
    expect_release "$install_dir"
    wine_run attrib +r "$readme"
    uninstall_and_wait
    ;;
  foreign-file)
    other=$(wine_path 'C:\Games\Apology')
    mkdir -p "$other"
    wine_own "$other"
    echo "Someone else's notes." >"$other/notes.txt" # this script's user's, not Wine's
    foreign() { stat -c '%n %U %a %s %Y' "$other/notes.txt" && cat "$other/notes.txt"; }
    before=$(foreign)
    install_release "$setup" "/D=$(in_windows "$other")"
    [[ -f $other/Uninstall.exe && $(foreign) == "$before" ]] ||
      fail "the install into a folder with someone else's file: $(ls "$other"; foreign)"
    wine_run "$other/Uninstall.exe" /S
    poll 30 eval '[[ ! -e $other/Uninstall.exe ]]' || fail "the uninstaller left $(ls "$other")"
    uninstaller_ended
    [[ $(ls "$other") == notes.txt && $(foreign) == "$before" ]] ||
      fail "the uninstall did not leave someone else's file alone: $(ls "$other"; foreign)"
    ;;
  *) fail "unknown case '$case_name'" ;;
esac
echo "PASS: $case_name"
