#!/usr/bin/env bash
# A release goes into a folder only where it is absent, empty or holds releases alone (what its
# SHA256SUMS lists, with the sums listed); anything else is refused with one line, and the folder
# and what lies around it are kept byte for byte. Into a folder of releases, it replaces an
# earlier release of its own and keeps another edition's files, and SHA256SUMS lists them all.
# The release is written by packaging/release-folder itself, by the Windows release's
# make-release, or, for the package-* cases, by make package, whose folder is its build tree.
# Usage: release_folder.sh CASE SOURCE_DIR [MAKE_RELEASE]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
case=$1 source_dir=$2 make_release=${3:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dir=$scratch/dist

# An earlier Windows release beside the web edition's page, their sums and the sums' signature.
earlier=''
earlier_release() {
  mkdir -p "$dir/web"
  echo "0.0.1's zip" >"$dir/apology-generator-0.0.1-win64.zip"
  echo "<html>" >"$dir/web/index.html"
  (cd "$dir" && sha256sum apology-generator-0.0.1-win64.zip web/index.html >SHA256SUMS)
  echo "signature" >"$dir/SHA256SUMS.asc"
  earlier=yes
}
echo "mine" >"$scratch/mine.txt"

# What the folder holds before, and what the release must say where it refuses it.
refusal=''
case $case in
  absent) ;;
  empty) mkdir "$dir" ;;
  earlier-release) earlier_release ;;
  listed-outside) # a file outside, listed with its right sum, is no file of the folder's
    earlier_release
    (cd "$dir" && sha256sum ../mine.txt >>SHA256SUMS) ;;
  user-file | package-user-file)
    earlier_release
    echo "my notes" >"$dir/notes.txt"
    refusal="$dir holds notes.txt, which no release wrote"
    [[ $case == user-file ]] || refusal="$dir holds files but is no build tree" ;;
  user-folder)
    mkdir -p "$dir/photos"
    echo "jpeg" >"$dir/photos/cat.jpg"
    refusal="$dir holds files but no release's SHA256SUMS" ;;
  user-sums) # the user's own sums of their files
    mkdir -p "$dir/photos"
    echo "jpeg" >"$dir/photos/cat.jpg"
    (cd "$dir" && sha256sum photos/cat.jpg >SHA256SUMS)
    refusal="$dir holds files, and its SHA256SUMS is no release's" ;;
  changed-file)
    earlier_release
    echo "mine now" >>"$dir/web/index.html"
    refusal="$dir holds web/index.html, changed since the release wrote it" ;;
  link) # in place of a release file, with its very bytes
    earlier_release
    cp "$dir/web/index.html" "$scratch/mine.html"
    ln -sf "$scratch/mine.html" "$dir/web/index.html"
    refusal="$dir holds web/index.html, a link" ;;
  not-a-folder)
    echo "mine" >"$dir"
    refusal="$dir is not a folder" ;;
  *) fail "no case $case" ;;
esac
snapshot() { tar -C "$scratch" --sort=name -cf - . | sha256sum; }
before=$(snapshot)

status=0
if [[ $case == package-* ]]; then
  # As a user would type it, also when make test runs this: a sub-make says "make[1]".
  out=$(env -u MAKELEVEL -u MAKEFLAGS -u MFLAGS \
    make -s -C "$source_dir" package PACKAGE_BUILD="$dir" 2>&1) || status=$?
  out=${out%$'\n'make: \*\*\* *} # make's own line on the recipe's failure
elif [[ -n $make_release ]]; then
  out=$(bash "$make_release" "$dir" 2>&1) || status=$?
else
  new=$(mktemp -d)
  echo "0.2.0's zip" >"$new/apology-generator-0.2.0-win64.zip"
  out=$("$source_dir/packaging/release-folder" replace "$dir" "$new" 0.2.0 2>&1) || status=$?
  rm -rf "$new"
fi

if [[ -n $refusal ]]; then
  ((status != 0)) || fail "the release replaced a folder it should have refused: $out"
  [[ $out == "release-folder: $refusal"* && $out != *$'\n'* ]] ||
    fail "the refusal is not the one line '$refusal...': $out"
  [[ $(snapshot) == "$before" ]] || fail "the refused folder, or what lies around it, changed"
  echo "PASS: $case: refused in one line, and kept: $out"
  exit 0
fi
((status == 0)) || fail "the release failed (status $status): $out"
# The new release, the web edition's page where it was there, and nothing else; nothing outside
# touched.
(cd "$dir" && sha256sum --quiet --strict -c SHA256SUMS) || fail "the sums do not check"
[[ $(cd "$dir" && find . -type f ! -path ./SHA256SUMS -printf '%P\n' | LC_ALL=C sort) == \
   $(cut -d' ' -f3- "$dir/SHA256SUMS") ]] || fail "SHA256SUMS does not list every file in the folder"
wins=$(cd "$dir" && find . -maxdepth 1 -name 'apology-generator-*-win64.zip' -printf '%P')
[[ $wins == apology-generator-*-win64.zip && $wins != *0.0.1* ]] ||
  fail "the folder holds, of Windows zips: ${wins:-none}"
[[ -z $earlier || $(cat "$dir/web/index.html") == "<html>" ]] ||
  fail "the web edition's page, another edition's, is gone"
[[ ! -e $dir/SHA256SUMS.asc ]] || fail "the earlier sums' signature is still there"
[[ $(cat "$scratch/mine.txt") == mine ]] || fail "a file outside the folder was touched"
echo "PASS: $case: the new release is in, $(wc -l <"$dir/SHA256SUMS") files summed"
