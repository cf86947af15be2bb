#!/usr/bin/env bash
# The staged install holds exactly the files a desktop expects, each in its right form.
# Usage: installed_files.sh STAGE_DIR PROGRAM...
source "$(dirname "$0")/lib.sh"
need_tools file
stage=$1
shift
programs=("$@")

expected=(usr/share/doc/apology-generator/copyright usr/share/doc/apology-generator/changelog.gz)
for program in "${programs[@]}"; do
  expected+=("usr/games/$program" "usr/share/man/man6/$program.6.gz")
done
if [[ " ${programs[*]} " == *" apology "* ]]; then
  expected+=(usr/share/bash-completion/completions/apology)
fi
icon_sizes=(16 32 48 64 128 256)
if [[ " ${programs[*]} " == *" apology-generator "* ]]; then
  expected+=(usr/share/applications/apology-generator.desktop
    usr/share/metainfo/apology-generator.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/apology-generator.svg)
  for size in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x$size/apps/apology-generator.png")
  done
fi

# Missing files and stray ones alike.
diff -u --label expected <(printf '%s\n' "${expected[@]}" | sort) \
  --label installed <(cd "$stage" && find . -type f -printf '%P\n' | sort) ||
  fail "the staged install differs from the expected file list"

for program in "${programs[@]}"; do
  [[ -x $stage/usr/games/$program ]] || fail "usr/games/$program is not executable"
done

# Each PNG must really be the size its directory claims.
for size in "${icon_sizes[@]}"; do
  png=$stage/usr/share/icons/hicolor/${size}x$size/apps/apology-generator.png
  [[ -e $png ]] || continue
  info=$(file -b "$png")
  [[ $info == "PNG image data, $size x $size,"* ]] || fail "$png: $info"
done
svg=$stage/usr/share/icons/hicolor/scalable/apps/apology-generator.svg
if [[ -e $svg ]]; then
  [[ $(file -b "$svg") == "SVG Scalable Vector Graphics image"* ]] || fail "$svg is not an SVG"
fi

# Compressed with -9n: no stored name or timestamp, so rebuilds give the same bytes.
while IFS= read -r -d '' gz; do
  info=$(file -b "$gz")
  [[ $info == *"max compression"* ]] || fail "${gz#"$stage"/}: not gzip -9: $info"
  [[ $info != *"last modified"* && $info != *', was "'* ]] ||
    fail "${gz#"$stage"/}: keeps a name or timestamp: $info"
done < <(find "$stage" -name '*.gz' -print0)
