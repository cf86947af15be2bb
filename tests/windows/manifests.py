#!/usr/bin/python3
"""The winget and Scoop manifests make-release writes describe the release beside them: one
package and version in all of them, winget's three files named as winget-pkgs names them, the
per-user NSIS installer's fields, its install modes those its switches give, each URL the
download URL's folder of this version and the file's own name, each hash that file's, the zip
holding the programs Scoop puts on PATH and in the Start menu, Scoop's fields in the order and
layout of the Extras bucket's manifests, and winget's publisher, as YAML reads it, the
release's. With --schemas DIR (winget's v1.12.0 schemas and Scoop's schema.json), each manifest
is also validated against its published schema.
Usage: manifests.py RELEASE_DIR VERSION DOWNLOAD_URL PUBLISHER [--schemas DIR]"""
import argparse
import hashlib
import json
import pathlib
import zipfile

import yaml

parser = argparse.ArgumentParser()
parser.add_argument("release", type=pathlib.Path)
parser.add_argument("version")
parser.add_argument("download_url")
parser.add_argument("publisher")
parser.add_argument("--schemas", type=pathlib.Path)
args = parser.parse_args()
release = args.release
problems = []


def expect(what, actual, wanted):
    if actual != wanted:
        problems.append(f"{what} is {actual!r}, not {wanted!r}")


def sha256(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def released_file(pattern):
    """The one release file matching pattern, and the URL it is published at."""
    (path,) = release.glob(pattern)
    return path, f"{args.download_url}/{args.version}/{path.name}"


# winget: three files, named after the package as winget-pkgs names them.
manifests = {}
for path in release.glob("*.yaml"):
    manifest = yaml.safe_load(path.read_text())
    manifests[manifest["ManifestType"]] = manifest
package = manifests["version"]["PackageIdentifier"]
locale = manifests["version"]["DefaultLocale"]
expect("the winget files", sorted(p.name for p in release.glob("*.yaml")),
       sorted([f"{package}.yaml", f"{package}.installer.yaml", f"{package}.locale.{locale}.yaml"]))
for kind in ["version", "installer", "defaultLocale"]:
    for field, wanted in [("PackageIdentifier", package), ("PackageVersion", args.version),
                          ("ManifestVersion", "1.12.0")]:
        expect(f"the winget {kind} file's {field}", manifests.get(kind, {}).get(field), wanted)
expect("the winget locale", manifests["defaultLocale"]["PackageLocale"], locale)
expect("winget's Publisher", manifests["defaultLocale"]["Publisher"], args.publisher)

installer = manifests["installer"]
for field, wanted in [("InstallerType", "nullsoft"), ("Scope", "user"),
                      ("UpgradeBehavior", "install"), ("MinimumOSVersion", "10.0.15063.0"),
                      ("InstallerSwitches", {"Silent": "/S"})]:
    expect(f"winget's {field}", installer.get(field), wanted)
# A quiet mode is offered where, and only where, its switch is given.
switches = {"silent": "Silent", "silentWithProgress": "SilentWithProgress"}
expect("winget's InstallModes", sorted(installer.get("InstallModes", [])),
       sorted(["interactive"] + [mode for mode, switch in switches.items()
                                 if switch in installer.get("InstallerSwitches", {})]))
setup, setup_url = released_file("*-setup.exe")
(entry,) = installer["Installers"]
expect("winget's installer", {**entry, "InstallerSha256": entry["InstallerSha256"].lower()},
       {"Architecture": "x64", "InstallerUrl": setup_url, "InstallerSha256": sha256(setup)})

# Scoop: the portable zip, for 64-bit Windows only, unpacked, its folder's apology.exe on PATH, the window in the Start menu.
(scoop_file,) = release.glob("*.json")
scoop = json.loads(scoop_file.read_text())
archive, archive_url = released_file("*.zip")
expect("Scoop's version", scoop["version"], args.version)
expect("Scoop's zip", scoop["architecture"], {"64bit": {"url": archive_url, "hash": sha256(archive)}})
expect("Scoop's bin", scoop["bin"], "apology.exe")
# The fields in the order the Extras bucket's manifests give them, indented by four.
extras_order = ["version", "description", "homepage", "license", "architecture", "extract_dir",
                "bin", "shortcuts"]
expect("Scoop's fields", list(scoop), [field for field in extras_order if field in scoop])
expect("Scoop's layout", scoop_file.read_text(), json.dumps(scoop, indent=4) + "\n")
in_zip = set(zipfile.ZipFile(archive).namelist())
for program in [scoop["bin"]] + [shortcut[0] for shortcut in scoop.get("shortcuts", [])]:
    path = f"{scoop['extract_dir']}/{program}"
    if path not in in_zip:
        problems.append(f"Scoop's {program} is not in {archive.name} as {path}")

if args.schemas:
    import jsonschema
    schemas = [(manifests[kind], f"manifest.{kind}.1.12.0.json") for kind in manifests]
    schemas.append((scoop, "schema.json"))
    for manifest, schema in schemas:
        validator = jsonschema.Draft7Validator(json.loads((args.schemas / schema).read_text()),
                                               format_checker=jsonschema.FormatChecker())
        for error in validator.iter_errors(manifest):
            problems.append(f"against {schema}: {error.message}")

for problem in problems:
    print(f"FAIL: {problem}")
raise SystemExit(1 if problems else 0)
