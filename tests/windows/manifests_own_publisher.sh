#!/usr/bin/env bash
# The manifests of a release whose builder configured a publisher of their own, one that YAML
# must quote ("O'Neill"): the source configured in a scratch tree with that maintainer, its
# manifests written for the release's installer and zip, and checked as the release's are.
# Usage: manifests_own_publisher.sh SOURCE_DIR RELEASE_DIR VERSION TOOLCHAIN_FILE
# shellcheck source-path=SCRIPTDIR source=../packaging/lib.sh
source "$(dirname "$0")/../packaging/lib.sh"
source_dir=$1 release=$2 version=$3 toolchain=$4
readonly publisher="Seán O'Neill" url=https://downloads.example/apology
scratch=$(mktemp -d "${TMPDIR:-/tmp}/apology-manifests.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

cmake -S "$source_dir" -B "$scratch/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DAPOLOGY_BUILD_TESTS=OFF "-DAPOLOGY_MAINTAINER=$publisher <sean@example.org>" \
  "-DAPOLOGY_DOWNLOAD_URL=$url" >"$scratch/configure.log" 2>&1 ||
  fail "the scratch tree did not configure: $(tail -5 "$scratch/configure.log")"
mkdir "$scratch/dist"
cp "$release"/*-setup.exe "$release"/*.zip "$scratch/dist/"
cmake -DDIST="$scratch/dist" -P "$scratch/build/packaging/windows/write-manifests.cmake"
/usr/bin/python3 "$(dirname "$0")/manifests.py" "$scratch/dist" "$version" "$url" "$publisher"
