#!/usr/bin/env bash
# The .deb installs with dpkg, its command works from where it lands, and removing it leaves
# none of its files behind. dpkg works on a scratch root whose database holds this machine's
# installed packages, so the package's dependencies are checked against them, while the
# machine itself, its dpkg lock and the installs that hold it are left alone.
# Usage: deb_install.sh DEB_DIR
source "$(dirname "$0")/lib.sh"
need_tools dpkg dpkg-query
deb=$(echo "$1"/*.deb)
package=apology-generator

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root log=$scratch/dpkg.log
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
# Each record but the package's own, should this machine have it installed.
awk -v RS= -v ORS='\n\n' -v own="Package: $package" '$1 " " $2 != own' /var/lib/dpkg/status \
  >"$root/var/lib/dpkg/status"
# Files installed as root's where the test is not root.
dpkg_() { dpkg --root="$root" --force-not-root "$@" >"$log" 2>&1; }
installed() {
  local status
  status=$(dpkg-query --root="$root" -W -f='${db:Status-Status}' "$package" 2>/dev/null) || return 1
  [[ $status != not-installed ]]
}

dpkg_ -i "$deb" || fail "dpkg -i $(basename "$deb") failed: $(tail -3 "$log")"
said=$("$root/usr/games/apology" --at 10:00:00.02)
[[ $said == "would you like me to say sorry again?" ]] || fail "/usr/games/apology said: $said"

mapfile -t owned < <(dpkg-query --root="$root" -L "$package")
dpkg_ -r "$package" || fail "dpkg -r $package failed: $(tail -3 "$log")"
installed && fail "$package is still installed after dpkg -r"

# No other package in the scratch root owns a file or folder of its; the root itself ("/.", which
# every package built by dpkg-deb lists) stays.
left=()
for path in "${owned[@]}"; do
  [[ $path == /. ]] && continue
  [[ -e $root$path || -L $root$path ]] && left+=("$path")
done
[[ ${#left[@]} -eq 0 ]] || fail "dpkg -r left behind: ${left[*]}"
