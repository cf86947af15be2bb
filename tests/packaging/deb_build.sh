#!/usr/bin/env bash
# Packs the build's install as a .deb, without rebuilding it.
# Usage: deb_build.sh BUILD_DIR DEB_DIR
source "$(dirname "$0")/lib.sh"
need_tools dpkg-shlibdeps
build=$1 deb_dir=$2

rm -rf "$deb_dir"
cpack --config "$build/CPackConfig.cmake" -B "$deb_dir" >"$deb_dir.log" 2>&1 || {
  cat "$deb_dir.log"
  fail "cpack could not build the package"
}
debs=("$deb_dir"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb in $deb_dir"
# CPack's own work folder goes: the folder holds the release files alone, as a download would.
rm -rf "$deb_dir/_CPack_Packages"
