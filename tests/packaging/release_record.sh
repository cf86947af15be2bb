#!/usr/bin/env bash
# Everything that states the release states the one release record. On Linux, in the staged
# install and the .deb: both programs' --version, the man pages' footers, the metainfo's latest
# release, the Debian changelog's latest entry and the package's version and description (which
# names the commit). On Windows, in the release make windows makes: the file names,
# apology.exe --version, the version resources of both programs, the installer and the
# uninstaller (with the commit, the product's name, the publisher, the copyright and each one's
# own description and file name), the README, the entry the
# installer makes in "Installed apps" (installed under Wine in a fresh prefix) and winget's
# manifest of it. The metainfo's release, the changelog's entry and winget's ReleaseNotes say,
# word for word, what NEWS's entry of the release says.
# Usage: release_record.sh VERSION VERSION_TEXT DATE NEWS STAGE_DIR DEB_DIR
#        release_record.sh VERSION VERSION_TEXT DATE NEWS --windows RELEASE_DIR FILE_VERSION_EXE
#                          WINDOW NAME PUBLISHER COPYRIGHT
#   VERSION_TEXT: the version as --version states it, with the commit where the source names one
source "$(dirname "$0")/lib.sh"
version=$1 version_text=$2 date=$3 news=$4
shift 4

# expect WHAT ACTUAL WANTED
expect() { [[ $2 == "$3" ]] || fail "$1 says '$2', not '$3'"; }

notes=$(awk -v heading="$version ($date)" '
  $0 == heading { entry = 1; next }
  entry && /^[0-9]+\.[0-9]+\.[0-9]+ \(/ { exit }
  entry' "$news" | words)
[[ -n $notes ]] || fail "NEWS has no entry '$version ($date)'"

linux_record() {
  need_tools dpkg-deb dpkg-parsechangelog man
  local stage=$1 deb
  deb=$(echo "$2"/*.deb)
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT

  for program in apology apology-generator; do
    command=$stage/usr/games/$program
    [[ -x $command ]] || continue
    # The window answers without a display.
    expect "$program --version" "$(env -u DISPLAY -u WAYLAND_DISPLAY "$command" --version)" \
      "$program $version_text"
  done

  for page in "$stage"/usr/share/man/man6/*.6.gz; do
    # The footer: the source (the release), the date and the page's name.
    read -r source source_version footer_date _ < <(LC_ALL=C MANWIDTH=80 man -l "$page" | tail -1)
    expect "$(basename "$page")'s footer" "$source $source_version $footer_date" \
      "apology-generator $version $date"
  done

  metainfo=$stage/usr/share/metainfo/apology-generator.metainfo.xml
  if [[ -f $metainfo ]]; then
    expect "the metainfo's latest release" "$(grep -m1 -o '<release [^>]*>' "$metainfo")" \
      "<release version=\"$version\" date=\"$date\">"
    expect "the metainfo's latest release notes" "$(metainfo_notes "$metainfo" | words)" "$notes"
  fi

  zcat "$stage/usr/share/doc/apology-generator/changelog.gz" >"$scratch/changelog"
  expect "the changelog's latest version" "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" \
    "$version"
  expect "the changelog's latest date" \
    "$(date -u -d "$(dpkg-parsechangelog -l "$scratch/changelog" -S Date)" +%F)" "$date"
  # The entry's text, without its heading and the "." of a blank line.
  expect "the changelog's latest entry" \
    "$(dpkg-parsechangelog -l "$scratch/changelog" -S Changes | sed -n 's/^  //p' | words)" "$notes"

  expect "the package's Version" "$(dpkg-deb --field "$deb" Version)" "$version"
  if [[ $version_text != "$version" ]]; then
    local commit=${version_text#"$version (commit "}
    expect "the package's Description, at its end" \
      "$(dpkg-deb --field "$deb" Description | tail -1)" " Built from commit ${commit%)} of its source."
  fi
}

windows_record() {
  local release=$1 file_version=$2 window=$3 name=$4 publisher=$5 copyright=$6 tests
  tests=$(dirname "$0")/../windows
  # shellcheck source-path=SCRIPTDIR source=../windows/wine.sh
  source "$tests/wine.sh"
  # shellcheck source-path=SCRIPTDIR source=../windows/release.sh
  source "$tests/release.sh"
  local setup=$release/apology-generator-$version-win64-setup.exe
  local winget=ApologyGenerator.ApologyGenerator
  local files=(apology-$version-win64.exe apology-generator-$version-win64-setup.exe
    apology-generator-$version-win64.zip apology-generator.json "$winget.yaml"
    "$winget.installer.yaml" "$winget.locale.en-US.yaml" SHA256SUMS THIRD-PARTY-NOTICES.txt LICENSE.txt)
  expect "the release's file names" "$(ls "$release" | sort | tr '\n' ' ')" \
    "$(printf '%s\n' "${files[@]}" | sort | tr '\n' ' ')"
  wine_prefix "$APOLOGY_WINE_DIR/release_record"
  wine_start
  expect "apology.exe --version" "$(wine_ask "$release/apology-$version-win64.exe" --version | tr -d '\r')" \
    "apology $version_text"

  local unpacked=$wine_dir/unpacked folder=apology-generator-$version-win64
  unzip -q "$release/$folder.zip" -d "$unpacked"
  expect "the README's first line" "$(head -1 "$unpacked/$folder/README.txt" | tr -d '\r')" \
    "Apology Generator $version for Windows (64-bit), released $date"

  install_release "$setup"
  # What Explorer's Details show of each .exe: its version resource, the fixed version first;
  # what each is (Task Manager shows it as the program's name) and the name it was made with.
  local keys=(FileVersion ProductVersion ProductName CompanyName LegalCopyright Comments
    FileDescription OriginalFilename)
  local record="FixedFileVersion=$version.0 FileVersion=$version_text ProductVersion=$version_text"
  record+=" ProductName=$name CompanyName=$publisher LegalCopyright=$copyright"
  record+=" Comments=Released $date"
  # PROGRAM|ITS DESCRIPTION|ITS ORIGINAL FILE NAME
  local programs=("$setup|$name $version setup|$(basename "$setup")"
    "$install_dir/Uninstall.exe|$name $version uninstaller|Uninstall.exe"
    "$release/apology-$version-win64.exe|apology|apology.exe")
  ((window)) && programs+=("$unpacked/$folder/apology-generator.exe|$name|apology-generator.exe")
  local row program description original
  for row in "${programs[@]}"; do
    IFS='|' read -r program description original <<<"$row"
    expect "$(basename "$program")'s version resource" \
      "$(wine_ask "$file_version" "$(in_windows "$program")" "${keys[@]}" | tr -d '\r' | tr '\n' ' ')" \
      "$record FileDescription=$description OriginalFilename=$original "
  done
  expect "the uninstall entry's DisplayVersion" "$(uninstall_value DisplayVersion)" "$version"
  # winget knows the install by its entry's key, name and publisher (in YAML's single quotes).
  winget_value() { sed -n "s/^$2: '\(.*\)'$/\1/p" "$release/$winget.$1.yaml" | sed "s/''/'/g"; }
  expect "winget's ProductCode" "$(winget_value installer ProductCode)" "${uninstall_key##*\\}"
  expect "winget's PackageName" "$(winget_value locale.en-US PackageName)" "$(uninstall_value DisplayName)"
  expect "winget's Publisher" "$(winget_value locale.en-US Publisher)" "$(uninstall_value Publisher)"
  expect "winget's ReleaseNotes" "$(/usr/bin/python3 -c '
import sys, yaml
print(yaml.safe_load(open(sys.argv[1], encoding="utf-8"))["ReleaseNotes"])' \
    "$release/$winget.locale.en-US.yaml" | words)" "$notes"
}

if [[ ${1:-} == --windows ]]; then
  windows_record "${@:2}"
else
  linux_record "$@"
fi
