# shellcheck shell=bash
# What the tests of the Windows release share, sourced after wine.sh, in a wine_prefix:
#   install_release SETUP [ARG...]   installs SETUP silently, as /S does, with ARG (such as
#                           /D=FOLDER); sets install_dir and shortcut (Unix paths of where the
#                           files go by default and where the Start-menu shortcut goes)
#   release_places          sets install_dir and shortcut only
#   uninstall_value NAME    a value of the release's entry in "Installed apps", empty if none
#   shell_folder NAME       a folder of the user's, as Windows names it to programs ("Programs",
#                           "Local AppData"), as a Windows path
readonly uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\apology-generator'

shell_folder() {
  wine_reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v "$1" |
    tr -d '\r' | sed -n "s/^ *$1 \{4\}REG_SZ \{4\}//p"
}

install_release() {
  local status=0
  wine_run "$1" /S "${@:2}" || status=$?
  ((status == 0)) || wine_fail "$(basename "$1") /S ${*:2} ended with $status"
  release_places
}

release_places() {
  install_dir=$(wine_path "$(shell_folder 'Local AppData')\\Programs\\apology-generator")
  shortcut=$(wine_path "$(shell_folder Programs)\\Apology Generator.lnk")
}

uninstall_value() {
  wine_reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 \\{4\\}REG_[A-Z_]* \\{4\\}//p"
}
