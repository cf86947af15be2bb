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

# copy_source SOURCE DIR: the source's files, those git knows (committed or not) or, in a tarball,
# all but build trees, into DIR.
copy_source() {
  local files
  if files=$(git -C "$1" ls-files -z --cached --others --exclude-standard 2>/dev/null | tr '\0' '\n'); then
    tar -C "$1" --ignore-failed-read -cf - -T - <<<"$files" 2>/dev/null
  else
    tar -C "$1" --exclude='./build*' --exclude=./dist -cf - .
  fi | tar -C "$2" -xf -
}

# Release notes compared as text: stdin's words one space apart, without the marks that start an
# item ("- " in NEWS, "* " in the changelog).
words() { sed -E 's/^ *[-*] //' | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }

# metainfo_notes FILE: the latest release's notes in the metainfo FILE, a paragraph or item a line.
metainfo_notes() {
  /usr/bin/python3 -c '
import sys, xml.etree.ElementTree as tree
notes = tree.parse(sys.argv[1]).find("releases/release/description")
print("\n".join(part.text for part in notes.iter() if part.tag in ("p", "li")))' "$1"
}
