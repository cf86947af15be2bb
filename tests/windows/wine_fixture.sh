#!/usr/bin/env bash
# The wine fixture of the Windows tests: "template" boots the build tree's template prefix
# (once; later runs find it ready), "stop_shared" stops the prefix the test .exe files share.
# Usage: wine_fixture.sh template|stop_shared   (APOLOGY_WINE_DIR set)
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$(dirname "$0")/wine.sh"
case $1 in
  template) wine_template_ready ;;
  stop_shared) wine_end "$APOLOGY_WINE_DIR/tests" ;;
  *) wine_fail "unknown step '$1'" ;;
esac
