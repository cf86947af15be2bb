#!/usr/bin/env bash
# The release files, built again from a copy of the source in another folder on another
# filesystem, later and with other file times and modes (another user's checkout), are byte for
# byte the first build's; SHA256SUMS checks both and lists every release file. The second build
# tree lies beside its copy of the source where the first lies inside its source, as make's do,
# and inside where the first lies outside. On a difference the second build's files stay in
# RELEASE_DIR.rebuilt, for diffoscope.
# Usage: rebuild_identical.sh SOURCE_DIR BUILD_DIR RELEASE_DIR KIND EPOCH CMAKE_ARG...
#   KIND: deb (CPack's .deb), windows or web (make-release's folder); EPOCH: the
#   SOURCE_DATE_EPOCH the first build used, which is what a rebuild from the same commit gets.
source "$(dirname "$0")/lib.sh"

# The second build lies on a tmpfs of its own, where a folder lists its entries in another order
# and takes another size than on the first build's disk. It is mounted in a mount namespace of
# the test's own, so that it goes with the test however the test ends.
no_tmpfs="cannot mount a tmpfs for the second build here: that takes root, as CI has"
if [[ $1 != --on-tmpfs ]]; then
  unshare --mount --propagation private true 2>/dev/null || skip "$no_tmpfs"
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/apology-rebuild.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  status=0
  unshare --mount --propagation private bash "$0" --on-tmpfs "$scratch" "$@" || status=$?
  exit $status
fi
scratch=$2
shift 2
mount -t tmpfs -o size=4g apology-rebuild "$scratch" || skip "$no_tmpfs"
source_dir=$1 first_build=$2 release=$3 kind=$4 epoch=$5
shift 5

# Every file in the folder (web/'s too) but SHA256SUMS is listed there, and each one checks; each
# is readable by all (0644, or 0755 for a program) whatever the umask it was built under.
check_sums() {
  [[ -f $1/SHA256SUMS ]] || fail "no SHA256SUMS in $1"
  (cd "$1" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not check in $1"
  [[ $(cd "$1" && find . -type f ! -path ./SHA256SUMS -printf '%P\n' | LC_ALL=C sort) == \
     $(cut -d' ' -f3- "$1/SHA256SUMS") ]] || fail "SHA256SUMS in $1 does not list every file there"
  local modes
  modes=$(find "$1" -type f ! -perm 0644 ! -perm 0755 -printf '%m %P, ')
  [[ -z $modes ]] || fail "release files in $1 are neither 0644 nor 0755: ${modes%, }"
}
check_sums "$release"

copy="$scratch/another copy of the source" # a folder name with blanks, as users give them
mkdir -p "$copy"
# The source's files (those git knows, or all of a tarball's but build trees), stamped with the
# time of the copy as a fresh checkout's are, and with the modes of a umask of 077.
if files=$(git -C "$source_dir" ls-files -z --cached --others --exclude-standard 2>/dev/null | tr '\0' '\n'); then
  tar -C "$source_dir" --ignore-failed-read -cf - -T - <<<"$files" 2>/dev/null
else
  tar -C "$source_dir" --exclude='./build*' --exclude=./dist -cf - .
fi | (umask 077 && tar -C "$copy" --touch --no-same-permissions -xf -)

if [[ $(realpath --relative-to="$source_dir" "$first_build") == ../* ]]; then
  build=$copy/build side=inside first_side=outside
else
  build=$scratch/build side=outside first_side=inside
fi
again=$scratch/release
log=$scratch/log
# Built by that other user too, whose umask is 077.
(
  umask 077
  SOURCE_DATE_EPOCH=$epoch cmake -S "$copy" -B "$build" -DAPOLOGY_BUILD_TESTS=OFF "$@" &&
    cmake --build "$build" -j2 &&
    case $kind in
      deb) cpack --config "$build/CPackConfig.cmake" -B "$again" ;;
      windows) bash "$build/packaging/windows/make-release" "$again" ;;
      web) bash "$build/web/make-release" "$again" ;;
    esac
) >"$log" 2>&1 || {
  tail -30 "$log"
  fail "the second build failed"
}
rm -rf "$again/_CPack_Packages"
check_sums "$again"
if ! cmp -s "$release/SHA256SUMS" "$again/SHA256SUMS"; then
  rm -rf "$release.rebuilt"
  cp -r "$again" "$release.rebuilt"
  diff "$release/SHA256SUMS" "$again/SHA256SUMS" >&2 || true
  fail "the second build's release files differ from $release's (compare with $release.rebuilt)"
fi
echo "PASS: $(wc -l <"$release/SHA256SUMS") release files built again in another folder on a tmpfs, in a build tree $side the source (the first's is $first_side), are identical"
