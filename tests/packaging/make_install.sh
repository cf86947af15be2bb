#!/usr/bin/env bash
# make install installs what is built and nothing else: it never builds (under sudo that would
# leave root's files in the build folder), and where nothing is built it says to build first.
# Usage: make_install.sh SOURCE_DIR BUILD_DIR STAGE_DIR
source "$(dirname "$0")/lib.sh"
need_tools make cmake
source_dir=$1 build=$2 stage=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# As a user would type it, also when make test runs this: a sub-make says "make[1]" and may
# try to join the outer make's job server.
unset MAKELEVEL MAKEFLAGS MFLAGS

# refuses BUILD: make install fails with one line that says to build first, and stages nothing.
refuses() {
  local status=0
  make -s -C "$source_dir" install BUILD="$1" PREFIX=/usr DESTDIR="$scratch/refused" \
    >"$scratch/out" 2>"$scratch/err" || status=$?
  ((status != 0)) || fail "make install with $1 succeeded"
  grep -q "run make build first" "$scratch/err" ||
    fail "make install with $1 does not say to build first: $(cat "$scratch/err")"
  [[ $(grep -vc '^make: \*\*\*' "$scratch/err") == 1 ]] ||
    fail "make install with $1 says more than one line: $(cat "$scratch/err")"
  [[ ! -e $scratch/refused ]] || fail "make install with $1 staged files anyway"
}

refuses "$scratch/never-configured"
[[ ! -e $scratch/never-configured ]] || fail "make install created $scratch/never-configured"

# Configured but not built: make install must not build it.
cmake -S "$source_dir" -B "$scratch/configured" -DAPOLOGY_BUILD_TESTS=OFF \
  -DAPOLOGY_BUILD_WINDOW=OFF >/dev/null || fail "cannot configure $scratch/configured"
refuses "$scratch/configured"
[[ -z $(find "$scratch/configured" -name '*.o' -print -quit) ]] ||
  fail "make install built in $scratch/configured"

# Built: exactly what the build's own install rules stage.
make -s -C "$source_dir" install BUILD="$build" PREFIX=/usr DESTDIR="$scratch/installed" \
  >/dev/null || fail "make install of the build failed"
diff -u --label "cmake --install" <(cd "$stage" && find . -type f -printf '%P\n' | sort) \
  --label "make install" <(cd "$scratch/installed" && find . -type f -printf '%P\n' | sort) ||
  fail "make install staged other files than cmake --install"
