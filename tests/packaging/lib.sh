# Shared by the packaging tests: sourced, never run.
set -euo pipefail

# CTest counts exit status 77 as skipped.
skip() {
  echo "SKIP: $*"
  exit 77
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Skips the test unless every named tool is on PATH.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps package)"
  done
}
