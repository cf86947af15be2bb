#!/usr/bin/env bash
# A build names the commit it is of, in apology --version, and takes that commit's time for its
# files: from a tarball git archive made (without git or SOURCE_DATE_EPOCH), from a checkout,
# and from that checkout with a change, as "-dirty"; one git refuses to read says it names none;
# a plain copy names the commit the builder names, and one that is not a commit's id stops the
# configure step with one line naming the setting.
# Usage: source_commit.sh SOURCE_DIR VERSION
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
source_dir=$1 version=$2
need_tools git
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 ||
  skip "$source_dir is not a git checkout: it has no commit to archive"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/apology-commit.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# A repository of the files under test, their commit the only one: the source's own commit need
# not hold them yet.
clone=$scratch/clone
git init -q "$clone"
copy_source "$source_dir" "$clone"
git -C "$clone" add -A
git -C "$clone" -c user.name=test -c user.email=test@example.invalid -c commit.gpgsign=false commit -q -m "The files under test"
commit=$(git -C "$clone" rev-parse HEAD | cut -c1-12)
time=$(git -C "$clone" log -1 --format=%ct HEAD)

# built SOURCE [CMAKE_ARG...]: configures SOURCE with the command alone and builds it; prints
# its --version, then the release time its packages get.
built() {
  local source=$1 build=$1.build
  shift
  {
    env -u SOURCE_DATE_EPOCH cmake -S "$source" -B "$build" -DAPOLOGY_BUILD_TESTS=OFF \
      -DAPOLOGY_BUILD_WINDOW=OFF "$@" && cmake --build "$build" -j2 --target apology
  } >"$scratch/log" 2>&1 || {
    tail -20 "$scratch/log"
    fail "$(basename "$source") did not build"
  }
  "$build/cli/apology" --version
  sed -n 's/^set(CPACK_APOLOGY_SOURCE_DATE_EPOCH "\(.*\)")$/\1/p' "$build/CPackConfig.cmake"
}

# expect WHAT ACTUAL WANTED
expect() { [[ $2 == "$3" ]] || fail "$1: '$2', not '$3'"; }

mkdir "$scratch/tarball"
git -C "$clone" archive --format=tar HEAD | tar -C "$scratch/tarball" -xf -
expect "the tarball's build" "$(built "$scratch/tarball" | tr '\n' ' ')" \
  "apology $version (commit $commit) $time "

# A commit named by the builder serves only a copy that names none, not a checkout or a tarball.
expect "the checkout's build" \
  "$(built "$clone" -DAPOLOGY_SOURCE_COMMIT=0123456789ab | tr '\n' ' ')" \
  "apology $version (commit $commit) $time "
mkdir "$scratch/copy"
copy_source "$scratch/tarball" "$scratch/copy"
cp "$clone/cmake/archived_commit.txt" "$scratch/copy/cmake/"
expect "the plain copy's build" "$(built "$scratch/copy" -DAPOLOGY_SOURCE_COMMIT=0123456789ab | head -1)" \
  "apology $version (commit 0123456789ab)"
echo "A change." >>"$clone/README.md"
expect "the changed checkout's build" "$(built "$clone" | head -1)" \
  "apology $version (commit $commit-dirty)"

# A checkout git will not read, as another user's, names no commit, and the configure step says so.
expect "the build of a checkout git refuses" \
  "$(GIT_TEST_ASSUME_DIFFERENT_OWNER=1 built "$clone" -DAPOLOGY_SOURCE_COMMIT= | head -1)" \
  "apology $version"
grep -q "commit cannot be read (fatal: detected dubious ownership" "$scratch/log" ||
  fail "a checkout git refuses built without a word: $(head -5 "$scratch/log")"

# A value that is not a commit's id goes into no file.
status=0
cmake -S "$scratch/tarball" -B "$scratch/bad" '-DAPOLOGY_SOURCE_COMMIT=1234"; x' \
  >"$scratch/log" 2>&1 || status=$?
if ((status == 0)) || ! grep -q "APOLOGY_SOURCE_COMMIT must be" "$scratch/log"; then
  fail "a commit named '1234\"; x' was taken (status $status)"
fi
echo "PASS: the tarball, the checkout and the changed checkout name commit $commit"
