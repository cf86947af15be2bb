#!/usr/bin/env bash
# An installer of another version, made by CPack from the same build tree and installer script
# as the release, with one file more than the release (Older-only.txt): what the upgrade tests
# install first. Its programs are left unstripped, so that they differ from the release's. Its
# name: DIR/setup.exe.
# Usage: older_release.sh CPACK_CONFIG VERSION DIR   (DIR is made anew)
set -euo pipefail
config=$1 version=$2 dir=$3
rm -rf "$dir"
mkdir -p "$dir/extra"
echo "Only version $version installs this file." >"$dir/extra/Older-only.txt"
cpack --config "$config" -G NSIS -D "CPACK_PACKAGE_VERSION=$version" -D CPACK_STRIP_FILES=OFF \
  -D "CPACK_INSTALLED_DIRECTORIES=$dir/extra;." -B "$dir/cpack" >"$dir/cpack.log" 2>&1 || {
  cat "$dir/cpack.log" >&2
  echo "older_release.sh: cpack could not pack version $version" >&2
  exit 1
}
mv "$dir"/cpack/*-setup.exe "$dir/setup.exe"
rm -rf "$dir/cpack" "$dir/extra" "$dir/cpack.log"
