#!/usr/bin/env bash
# The installed desktop entry is valid and names a program and an icon that are installed.
# Usage: desktop_entry.sh STAGE_DIR
source "$(dirname "$0")/lib.sh"
need_tools desktop-file-validate
stage=$1
entry=$stage/usr/share/applications/apology-generator.desktop

desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"

value() { sed -n "s/^$1=//p" "$entry"; }
exec_program=$(value Exec | cut -d' ' -f1)
[[ -x $stage/usr/games/$exec_program ]] || fail "Exec=$exec_program is not an installed program"
icon=$(value Icon)
for size in scalable 16x16 32x32 48x48 64x64 128x128 256x256; do
  compgen -G "$stage/usr/share/icons/hicolor/$size/apps/$icon.*" >/dev/null ||
    fail "Icon=$icon has no $size icon in the hicolor theme"
done
[[ $(value Terminal) == false ]] || fail "the window should not ask for a terminal"
[[ $(value Categories) == *Game\;* && $(value Categories) == *Amusement\;* ]] ||
  fail "Categories=$(value Categories) lacks Game or Amusement"
