#!/usr/bin/env bash
# Writes the winget manifests (version 1.6.0) of the installer MSI, to be
# downloaded from URL, into the folder OUTPUT: the version manifest, the
# installer manifest (per machine, and per user with MSIINSTALLPERUSER=1)
# and the German default locale, named after the package identifier. Each
# value comes from the installer itself (ProductCode, UpgradeCode, version,
# publisher, name), its SHA-256 and LICENSE's copyright line.
# Usage: make-manifests.sh MSI URL OUTPUT
set -euo pipefail
msi=$1 url=$2 output=$3
here=$(cd "$(dirname "$0")" && pwd)
identifier=MuenzexperimentAuthors.Muenzexperiment

property() {
    msiinfo export "$msi" Property | tr -d '\r' | sed -n "s/^$1\t//p"
}
version=$(property ProductVersion)
product_code=$(property ProductCode)
upgrade_code=$(property UpgradeCode)
publisher=$(property Manufacturer)
name=$(property ProductName)
[ -n "$version" ] && [ -n "$product_code" ] || { echo "make-manifests.sh: $msi has no ProductVersion or ProductCode" >&2; exit 1; }
sha256=$(sha256sum "$msi" | cut -d' ' -f1 | tr a-f A-F)
copyright=$(grep -m1 '^Copyright ' "$here/../../LICENSE")

mkdir -p "$output"
# YAML: every text in single quotes, a quote in it doubled.
quoted() { printf "'%s'" "${1//\'/\'\'}"; }
cat >"$output/$identifier.yaml" <<MANIFEST
PackageIdentifier: $identifier
PackageVersion: $(quoted "$version")
DefaultLocale: de-DE
ManifestType: version
ManifestVersion: 1.6.0
MANIFEST

installer() {  # SCOPE [CUSTOM SWITCH]
    cat <<INSTALLER
- Architecture: x64
  Scope: $1
  InstallerUrl: $(quoted "$url")
  InstallerSha256: $sha256
  ProductCode: $(quoted "$product_code")
INSTALLER
    if [ -n "${2:-}" ]; then
        printf '  InstallerSwitches:\n    Custom: %s\n' "$(quoted "$2")"
    fi
    cat <<INSTALLER
  AppsAndFeaturesEntries:
  - DisplayName: $(quoted "$name")
    Publisher: $(quoted "$publisher")
    DisplayVersion: $(quoted "$version")
    ProductCode: $(quoted "$product_code")
    UpgradeCode: $(quoted "$upgrade_code")
INSTALLER
}
{
    cat <<MANIFEST
PackageIdentifier: $identifier
PackageVersion: $(quoted "$version")
InstallerType: msi
UpgradeBehavior: install
Installers:
MANIFEST
    installer machine
    installer user MSIINSTALLPERUSER=1
    cat <<MANIFEST
ManifestType: installer
ManifestVersion: 1.6.0
MANIFEST
} >"$output/$identifier.installer.yaml"

cat >"$output/$identifier.locale.de-DE.yaml" <<MANIFEST
PackageIdentifier: $identifier
PackageVersion: $(quoted "$version")
PackageLocale: de-DE
Publisher: $(quoted "$publisher")
PackageName: $(quoted "$name")
License: MIT
Copyright: $(quoted "$copyright")
ShortDescription: 'Ein Münzexperiment für den Unterricht: zehn Münzen, eine davon mit Kopf auf beiden Seiten.'
Moniker: muenzexperiment
Tags:
- mathematik
- wahrscheinlichkeit
- schule
ManifestType: defaultLocale
ManifestVersion: 1.6.0
MANIFEST
