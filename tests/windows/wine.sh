# shellcheck shell=bash
# The Windows tests' Wine, sourced by each test script (and by run-exe, through which CTest runs
# the test .exe files). Every prefix lives in a folder of the build tree, made from one template
# prefix that is booted once per build tree, and runs with its own HOME, XDG folders and TMPDIR
# (where Wine puts its server's socket), so nothing reaches the real home or /tmp.
#
#   wine_user            from then on Wine runs as a user who is not root (Wine as root ignores
#                        the read-only attribute): as this script's user, or as root as nobody,
#                        in prefixes of nobody's own from a template of its own, let into the
#                        display if there is one (the test's own Xvfb: the grant goes with it);
#                        skips (77) where root has no such user
#   wine_prefix DIR      a fresh prefix in DIR (made anew from the template), used from then on;
#                        the script's exit stops it (wine_stop)
#   wine_use DIR         the prefix in DIR, made from the template only if DIR has none yet,
#                        shared with other scripts, so left running at exit
#   wine_start           starts the prefix's wineserver and Windows services and keeps them until
#                        wine_stop: each program after it starts in ~0.1 s instead of ~4 s
#   wine_stop            ends the wineserver of each fresh prefix this script made, and with it
#                        every Windows process there, waits for them and removes their
#                        temporary files
#   wine_end DIR         the same for the prefix in DIR (one that wine_use shares)
#   wine_restart         Windows' restart of the prefix in use, after a wine_stop: what was left
#                        to it (files deleted at the next start) is done; leaves it stopped
#   wine_run EXE ARG...  runs EXE (a Unix path) in the prefix; its stdout, stderr and exit code
#   wine_ask EXE ARG...  the same for a program that is never silent when it fails: a run that
#                        Wine could not start is tried again
#   wine_set_dpi DPI     the prefix's screen resolution (LogPixels; 96 unless set, 192 for 200 %)
#   wine_reg ARG...      Wine's reg.exe in the prefix: wine_reg query 'HKCU\Software\...'
#   wine_path WINPATH    the Unix path of a Windows path in the prefix (C:\users\... -> DIR/...)
#   in_windows FILE      FILE's path as Windows programs see it (Z:\... outside the prefix)
#
# Every wine, wineserver and wineboot that these functions and the scripts run starts as that user.
# The template's registry maps "Comic Sans MS" to Comic Neue, as a Windows machine has the font
# (Wine ignores fontconfig's aliases). APOLOGY_WINE_DIR names the build tree's Wine folder (CTest
# sets it); the template is $APOLOGY_WINE_DIR/template. An EXIT trap set before wine_prefix is kept
# and runs after wine_stop: with tests/e2e/lib.sh, start the desktop first, then the prefix, and
# the desktop is stopped after the Wine on it.
set -euo pipefail
[[ -z "${wine_helpers_sourced:-}" ]] || return 0
wine_helpers_sourced=yes

# No Mono or Gecko to offer, no Linux menu entries for Start-menu shortcuts, no debug chatter
# (nor the hint about a missing 32-bit Wine, which this 64-bit-only machine has no use for).
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

wine_dir=   # the folder of the prefix in use: prefix/, home/, tmp/
wine_owned= # the folders of the fresh prefixes this script made, stopped at its end
wine_owner= # the user Wine runs as, when wine_user made it another than this script's
wine_as=(env)

wine() { "${wine_as[@]}" wine "$@"; }
wineserver() { "${wine_as[@]}" wineserver "$@"; }
wineboot() { "${wine_as[@]}" wineboot "$@"; }

wine_user() {
  ((EUID == 0)) || return 0
  id nobody >/dev/null 2>&1 || {
    echo "SKIP: Wine must run as a user who is not root here, and there is no user nobody"
    exit 77
  }
  wine_owner=nobody
  [[ -z ${DISPLAY:-} ]] || xhost +si:localuser:nobody >/dev/null
  # (The session bus and the runtime folder are root's.)
  wine_as=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups
    env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR)
}

# wine_own PATH...: PATH belongs to the user Wine runs as.
wine_own() { [[ -z $wine_owner ]] || chown "$wine_owner:" "$@"; }

wine_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wine_env DIR: points Wine and everything it starts at DIR's prefix, home and temporary folder.
wine_env() {
  wine_dir=$(realpath -m "$1")
  export WINEPREFIX=$wine_dir/prefix HOME=$wine_dir/home TMPDIR=$wine_dir/tmp
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
}

wine_template_dir() {
  [[ -n "${APOLOGY_WINE_DIR:-}" ]] || wine_fail "APOLOGY_WINE_DIR, the build tree's Wine folder, is not set"
  echo "$APOLOGY_WINE_DIR/template${wine_owner:+.$wine_owner}"
}

# The template, booted once per build tree by whoever needs it first; the others wait for it.
wine_template_ready() {
  local template
  template=$(wine_template_dir)
  mkdir -p "$(dirname "$template")"
  (
    flock 9
    [[ -f $template/ready ]] && exit 0
    command -v wine >/dev/null || wine_fail "wine is missing: run scripts/install-deps windows"
    rm -rf "$template"
    mkdir -p "$template"/{home,tmp}
    wine_own "$template" "$template"/{home,tmp}
    wine_env "$template"
    # Booted without a display: nothing to show, and no dialog to wait for. Under load Wine now
    # and then ends at once with 1 and nothing said (seen in CI): the boot is tried again.
    local attempt
    for attempt in 1 2 3; do
      rm -rf "$WINEPREFIX"
      (
        unset DISPLAY WAYLAND_DISPLAY
        wineboot --init >"$template/boot.log" 2>&1 &&
          wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
            /v 'Comic Sans MS' /t REG_SZ /d 'Comic Neue' /f >/dev/null 2>>"$template/boot.log"
      ) && break
      ((attempt < 3)) || wine_fail "wineboot could not make a prefix: $(tail -3 "$template/boot.log")"
      wineserver -k 2>/dev/null || true
      wineserver -w
      sleep 1
    done
    wineboot --shutdown >/dev/null 2>&1 || true
    wineserver --wait
    # Wine links the user's Desktop, Documents... to the home it was booted with; each prefix
    # made from this one gets folders of its own instead.
    local link
    while IFS= read -r -d '' link; do
      rm "$link" && mkdir "$link" && wine_own "$link"
    done < <(find "$WINEPREFIX/drive_c/users" -type l -print0)
    rm -rf "$TMPDIR"/* "$WINEPREFIX/wineserver"
    touch "$template/ready"
  ) 9>"$template.lock"
}

# wine_copy_template DIR: the template's prefix, copied into DIR. Its Windows folder is ~700 MB
# of DLLs that Wine only reads, so they are hard links; the registry, which Wine rewrites, is
# copied.
wine_copy_template() {
  local template dir=$1 hive
  template=$(wine_template_dir)
  rm -rf "$dir"
  mkdir -p "$dir"/{home,tmp}
  wine_own "$dir" "$dir"/{home,tmp}
  cp -al "$template/prefix" "$dir/prefix"
  for hive in "$template"/prefix/*.reg; do
    cp --remove-destination -p "$hive" "$dir/prefix/${hive##*/}"
  done
}

wine_prefix() {
  wine_template_ready
  wine_copy_template "$1"
  wine_env "$1"
  wine_owned+=" $1"
  wine_keep_exit_trap
}

wine_use() {
  mkdir -p "$(dirname "$1")"
  (
    flock 9
    [[ -d $1/prefix ]] || { wine_template_ready && wine_copy_template "$1"; }
  ) 9>"$1.lock"
  wine_env "$1"
}

wine_start() {
  [[ -n "$wine_dir" ]] || wine_fail "wine_start before wine_prefix"
  # -p: the server stays when its last client ends; the first program starts the services.
  # Neither keeps the script's output open.
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
}

wine_stop() {
  local dir
  for dir in $wine_owned; do wine_end "$dir"; done
  wine_owned=
}

# wine_end DIR: stops the wineserver of the prefix in DIR, if one runs, and removes its socket.
# A program on its way to start as the server stops (an uninstaller's clean-up, say) starts a
# server of its own: the prefix is stopped again until no server answers.
wine_end() {
  [[ -d $1/prefix ]] || return 0
  (
    wine_env "$1"
    for _ in 1 2 3 4 5; do
      wineserver -k 2>/dev/null || break
      wineserver -w
      sleep 0.5
    done
    rm -rf "${TMPDIR:?}"/*
  )
}

wine_restart() {
  wineboot --restart </dev/null >/dev/null 2>&1
  wine_end "$wine_dir"
}

wine_run() { wine "$@"; }

# wine_retried RAN EXE ARG...: wine_run, tried again (up to three times) while RAN STATUS OUT ERR
# (the status, and the files of what the run wrote to stdout and stderr) says that Wine did not
# start the program: under load Wine now and then ends a program at once with 1 and prints
# nothing (seen in CI). What the last run wrote and its status are handed on.
wine_retried() {
  local ran=$1 attempt status out err
  shift
  out=$(mktemp) err=$(mktemp)
  for attempt in 1 2 3; do
    status=0
    wine "$@" >"$out" 2>"$err" || status=$?
    "$ran" "$status" "$out" "$err" && break
    ((attempt == 3)) || sleep 1
  done
  cat "$out"
  cat "$err" >&2
  rm -f "$out" "$err"
  return "$status"
}

# wine_ask EXE ARG...: wine_retried for a program that says something whenever it ends with a
# status other than 0, so that an empty answer is the program's own.
wine_ask() { wine_retried said_something "$@"; }
said_something() { (($1 == 0)) || [[ -s $2 || -s $3 ]]; }

# wine_reg ARG...: reg.exe, which ends with 0, or with 1 and a line of its own ("reg: Unable to
# find ..."); anything else is Wine failing to start it, so it is asked again: an empty answer
# must mean that the registry lacks the value, never that reg.exe did not run.
wine_reg() { wine_retried reg_answered reg "$@"; }
reg_answered() { (($1 == 0)) || grep -q '^reg: ' "$3"; }

wine_set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}

# Both ways between Unix and Windows paths are read from the prefix's drive links, not asked of
# winepath: that is a Wine program, and one that fails to start under load prints its error on
# standard output, where the path was expected.
wine_path() {
  local drive=${1:0:1}
  [[ ${1:1:1} == : && -e $WINEPREFIX/dosdevices/${drive,,}: ]] ||
    wine_fail "'$1' is not a path on one of the prefix's drives"
  local rest=${1:2}
  echo "$WINEPREFIX/dosdevices/${drive,,}:${rest//\\//}"
}

in_windows() {
  local path link root drive='' drive_root=''
  path=$(realpath -m "$1")
  for link in "$WINEPREFIX"/dosdevices/?:; do
    root=$(realpath "$link")
    root=${root%/}
    if [[ $path == "$root"/* || $path == "$root" ]] && ((${#root} >= ${#drive_root})); then
      drive=${link##*/} drive_root=$root
    fi
  done
  [[ -n $drive ]] || wine_fail "$1 is on none of the prefix's drives"
  local rest=${path#"$drive_root"}
  rest=${rest//\//\\}
  echo "${drive^^}${rest:-\\}"
}

# Runs wine_stop at exit, before the EXIT trap the script had (its status kept for that trap).
wine_keep_exit_trap() {
  [[ -z "${wine_trap_set:-}" ]] || return 0
  wine_trap_set=yes
  local previous
  previous=$(trap -p EXIT) # (alone in its $(): a pipe's subshell would see no trap)
  previous=${previous#trap -- }
  eval "previous=${previous% EXIT}"
  # shellcheck disable=SC2064 # the previous trap is fixed now, on purpose
  # (set +e: the status handed on would otherwise end the trap there.)
  trap "wine_exit_status=\$?; set +e; wine_stop; (exit \$wine_exit_status); ${previous:-exit \$wine_exit_status}" EXIT
}
