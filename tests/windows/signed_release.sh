#!/usr/bin/env bash
# A release signed with keys of the builder's, made here and thrown away: a certificate
# authority and a code-signing certificate (openssl) in a PKCS#12 file whose password lies in a
# file, and a gpg key in a GNUPGHOME of the test's own. Each KIND's SHA256SUMS checks and its
# SHA256SUMS.asc verifies with gpg. windows: make-release signs every program:
# apology-<v>-win64.exe, the installer, the two programs in the zip, and the uninstaller and the
# programs the installer writes (installed under Wine); osslsigncode verifies each against that
# authority. The manifests hash the signed files, and the password is in no file of the release
# or of the build tree. deb: CPack's .deb, beside its sums.
# Usage: signed_release.sh windows MAKE_RELEASE BUILD_DIR VERSION
#        signed_release.sh deb BUILD_DIR
set -euo pipefail
kind=$1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
tools=(openssl gpg)
case $kind in
  windows)
    # shellcheck source-path=SCRIPTDIR source=wine.sh
    source "$(dirname "$0")/wine.sh"
    # shellcheck source-path=SCRIPTDIR source=release.sh
    source "$(dirname "$0")/release.sh"
    make_release=$2 build=$3 version=$4
    tools+=(osslsigncode unzip)
    ;;
  deb)
    build=$2
    tools+=(dpkg-shlibdeps)
    ;;
  *) fail "no such kind of release: $kind" ;;
esac
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps $kind)"; exit 77; }
done
keys=$(mktemp -d)
export GNUPGHOME=$keys/gnupg
trap 'gpgconf --kill gpg-agent 2>/dev/null; rm -rf "$keys"' EXIT

# The keys; the password never on a command line either.
head -c 24 /dev/urandom | base64 >"$keys/password"
password=$(cat "$keys/password")
(
  cd "$keys"
  openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 \
    -subj "/CN=Throw-away authority" -addext basicConstraints=critical,CA:TRUE \
    -addext keyUsage=critical,keyCertSign
  openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr -subj "/CN=Throw-away signer"
  printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
    extendedKeyUsage=codeSigning >signer.ext
  openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out signer.pem \
    -days 2 -extfile signer.ext
  openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile ca.pem -out signer.p12 \
    -passout file:password
  mkdir -m 700 gnupg
  gpg --batch --passphrase '' --quick-gen-key 'Throw-away signer <signer@example.org>' ed25519 sign 1d
) >"$keys/log" 2>&1 || { cat "$keys/log"; fail "the throw-away keys could not be made"; }
gpg_key=$(gpg --list-keys --with-colons | awk -F: '$1 == "fpr" { print $10; exit }')

dist=$keys/dist
# The sums, where the release left them, check, and their signature verifies.
check_signed_sums() {
  (cd "$dist" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not check"
  gpg --verify "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS" 2>"$keys/gpg.log" ||
    { cat "$keys/gpg.log"; fail "SHA256SUMS.asc does not verify"; }
}
if [[ $kind == deb ]]; then
  APOLOGY_GPG_KEY=$gpg_key cpack --config "$build/CPackConfig.cmake" -B "$dist" >"$keys/release.log" 2>&1 ||
    { cat "$keys/release.log"; fail "cpack could not make the signed .deb"; }
  check_signed_sums
  grep -q '\.deb$' "$dist/SHA256SUMS" || fail "SHA256SUMS does not sum the .deb"
  echo "PASS: the .deb's SHA256SUMS checks and SHA256SUMS.asc verifies"
  exit 0
fi
APOLOGY_SIGN_PKCS12=$keys/signer.p12 APOLOGY_SIGN_PASSWORD_FILE=$keys/password \
  APOLOGY_GPG_KEY=$gpg_key bash "$make_release" "$dist" >"$keys/release.log" 2>&1 ||
  { cat "$keys/release.log"; fail "make-release could not make the signed release"; }

verify() {
  osslsigncode verify -CAfile "$keys/ca.pem" -in "$1" >"$keys/verify.log" 2>&1 ||
    { cat "$keys/verify.log"; fail "$2 is not signed with the builder's key"; }
}
setup=$dist/apology-generator-$version-win64-setup.exe
zip=$dist/apology-generator-$version-win64.zip
verify "$setup" "the installer"
verify "$dist/apology-$version-win64.exe" "apology-$version-win64.exe"
unzip -q "$zip" -d "$keys/unzipped"
programs=("$keys/unzipped"/*/*.exe)
((${#programs[@]} >= 1)) || fail "the zip holds no program"
for program in "${programs[@]}"; do
  verify "$program" "the zip's ${program##*/}"
done

check_signed_sums
setup_sum=$(sha256sum <"$setup" | cut -d' ' -f1)
grep -q "InstallerSha256: ${setup_sum^^}\$" "$dist/ApologyGenerator.ApologyGenerator.installer.yaml" ||
  fail "winget's manifest does not hash the signed installer"
grep -q "\"hash\": \"$(sha256sum <"$zip" | cut -d' ' -f1)\"" "$dist/apology-generator.json" ||
  fail "Scoop's manifest does not hash the zip of signed programs"

grep -rqF -- "$password" "$dist" "$build" "$keys/release.log" &&
  fail "the password is written in the release, its log or the build tree"

wine_prefix "$APOLOGY_WINE_DIR/signed_release"
install_release "$setup"
verify "$install_dir/Uninstall.exe" "the uninstaller"
installed=("$install_dir"/apology*.exe)
for program in "${installed[@]}"; do
  verify "$program" "the installed ${program##*/}"
done
echo "PASS: $((3 + ${#programs[@]} + ${#installed[@]})) programs signed and verified, the sums and manifests hash them, SHA256SUMS.asc verifies"
