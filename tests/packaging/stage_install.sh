#!/usr/bin/env bash
# Stages the install of a build under /usr, as a package would lay it out.
# Usage: stage_install.sh BUILD_DIR STAGE_DIR
source "$(dirname "$0")/lib.sh"
build=$1 stage=$2

rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
