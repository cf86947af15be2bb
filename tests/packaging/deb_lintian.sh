#!/usr/bin/env bash
# Lintian finds no errors in the .deb; its warnings and notes are shown, not fatal.
# Usage: deb_lintian.sh DEB_DIR
source "$(dirname "$0")/lib.sh"
need_tools lintian
deb=$(echo "$1"/*.deb)

# Lintian frowns on root but works; the message is noise here.
lintian --fail-on error --display-info "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
  fail "lintian finds errors in $(basename "$deb")"
