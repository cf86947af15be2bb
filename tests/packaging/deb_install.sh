#!/usr/bin/env bash
# The .deb installs with dpkg, its command works from /usr/bin, and removing it leaves
# none of its files behind. Changes this machine: root only, one run at a time, and the
# package is always removed again.
# Usage: deb_install.sh DEB_DIR
source "$(dirname "$0")/lib.sh"
need_tools dpkg flock
deb=$(echo "$1"/*.deb)
package=apology-generator

[[ $(id -u) -eq 0 ]] || skip "installs a package with dpkg: needs root"
lock_dir=/run/lock
[[ -d $lock_dir ]] || lock_dir=/tmp
exec 9>"$lock_dir/apology-generator-deb-test.lock"
flock 9

# Any trace in dpkg's database, even half-installed or config-files, counts.
installed() {
  local status
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) || return 1
  [[ $status != not-installed ]]
}
installed && skip "$package is already installed on this machine: leaving it alone"

trap 'if installed; then dpkg --purge "$package" >/dev/null; fi' EXIT
dpkg -i "$deb" >/dev/null || fail "dpkg -i $(basename "$deb") failed"

said=$(/usr/bin/apology --at 10:00:00.02)
[[ $said == "would you like me to say sorry again?" ]] || fail "/usr/bin/apology said: $said"

mapfile -t owned < <(dpkg -L "$package")
dpkg -r "$package" >/dev/null || fail "dpkg -r $package failed"
installed && fail "$package is still installed after dpkg -r"

# A directory may stay only where another package owns it or something else lives in it.
left=()
for path in "${owned[@]}"; do
  [[ -e $path || -L $path ]] || continue
  if [[ -d $path && ! -L $path ]]; then
    dpkg-query -S "$path" >/dev/null 2>&1 && continue
    [[ -n $(ls -A "$path") ]] && continue
  fi
  left+=("$path")
done
[[ ${#left[@]} -eq 0 ]] || fail "dpkg -r left behind: ${left[*]}"
