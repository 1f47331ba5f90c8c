#!/usr/bin/env bash
# Builds the installer OUTPUT from WXS with wixl, each NAME=VALUE a variable
# of WXS (Version, ProductCode, UpgradeCode, Publisher and the files), then
# adds with msibuild what wixl does not write:
# - the database's code page 1252: wixl leaves it neutral (0), so that the
#   tables' "ü" would be read in whatever ANSI code page the machine has;
# - the summary information's Subject and Author in code page 1252, the code
#   page it declares (wixl writes them as UTF-8), and the template's language
#   1031 (wixl writes 1033); its other texts must be ASCII;
# - the upper end of the versions that the upgrade removes, included
#   (attributes 768: both ends), which wixl leaves out;
# - the places of three actions in the sequence, which wixl does not take
#   from the source: the per-user folder before CostFinalize (1000) resolves
#   the folders, the uninstall entry's location after it, and the removal of
#   the old version right after InstallValidate (1400), before any file of
#   the new one is installed;
# - the Environment table: the installation folder at the end of the
#   system's PATH per machine, of the user's per user, taken out again on
#   removal; the actions that write and remove it, at their standard
#   places; and the conditions of the two components that carry it;
# - the registry root of the uninstall entry's icon: -1, the root that
#   follows ALLUSERS (wixl writes HKMU as 4, which is no root);
# - the page's shortcut as a plain shortcut to the file (wixl makes every
#   shortcut an advertised one, which only a program should be);
# - the version FILE_VERSION (the programs' own, from their version
#   resources) and the language 1031 of the two programs in the File table.
# Usage: make-installer.sh WXS OUTPUT FILE_VERSION NAME=VALUE...
set -euo pipefail
wxs=$1 output=$2 file_version=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The variables go to WXS through the include file definitions.wxi, not
# through wixl's -D, which takes no text beyond ASCII.
version= upgrade_code= publisher=
{
    echo '<?xml version="1.0" encoding="utf-8"?>'
    echo '<Include>'
    for definition in "$@"; do
        name=${definition%%=*} value=${definition#*=}
        case $name in
        Version) version=$value ;;
        UpgradeCode) upgrade_code=$value ;;
        Publisher) publisher=$value ;;
        esac
        value=${value//&/&amp;} value=${value//</&lt;} value=${value//\"/&quot;}
        printf '  <?define %s = "%s" ?>\n' "$name" "$value"
    done
    echo '</Include>'
} >"$work/definitions.wxi"
[ -n "$version" ] && [ -n "$upgrade_code" ] && [ -n "$publisher" ] ||
    { echo "make-installer.sh: Version, UpgradeCode and Publisher are needed" >&2; exit 2; }
wixl --arch x64 --includedir "$work" --output "$work/package.msi" "$wxs"

printf '\r\n\r\n1252\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
{
    printf 'Environment\tName\tValue\tComponent_\r\n'
    printf 's72\tl255\tL255\ts72\r\n'
    printf 'Environment\tEnvironment\r\n'
    printf 'MachinePath\t=-*PATH\t[~];[INSTALLDIR]\tMachinePath\r\n'
    printf 'UserPath\t=-PATH\t[~];[INSTALLDIR]\tUserPath\r\n'
} >"$work/Environment.idt"
in_1252() { printf '%s' "$1" | iconv --from-code=UTF-8 --to-code=CP1252; }
subject=$(in_1252 "Münzexperiment $version")
author=$(in_1252 "$publisher")

# msibuild reads the tables' files from the folder it runs in.
(
    cd "$work"
    msibuild package.msi -i _ForceCodepage.idt Environment.idt \
        -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('RemoveEnvironmentStrings', 3300)" \
        -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('WriteEnvironmentStrings', 5200)" \
        -q "UPDATE \`Component\` SET \`Condition\` = 'ALLUSERS' WHERE \`Component\` = 'MachinePath'" \
        -q "UPDATE \`Component\` SET \`Condition\` = 'NOT ALLUSERS' WHERE \`Component\` = 'UserPath'" \
        -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'OLDERVERSIONFOUND'" \
        -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMin\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`)
            VALUES ('{$upgrade_code}', '0.0.0', '$version', 768, 'OLDERVERSIONFOUND')" \
        -q "UPDATE \`InstallExecuteSequence\` SET \`Sequence\` = 990 WHERE \`Action\` = 'PerUserFolder'" \
        -q "UPDATE \`InstallExecuteSequence\` SET \`Sequence\` = 1010 WHERE \`Action\` = 'InstallLocation'" \
        -q "UPDATE \`InstallExecuteSequence\` SET \`Sequence\` = 1410 WHERE \`Action\` = 'RemoveExistingProducts'" \
        -q "UPDATE \`Registry\` SET \`Root\` = -1" \
        -q "UPDATE \`Shortcut\` SET \`Target\` = '[#muenzexperiment.html]' WHERE \`Shortcut\` = 'PageShortcut'" \
        -q "UPDATE \`File\` SET \`Version\` = '$file_version.0', \`Language\` = '1031' WHERE \`File\` = 'muenzexperiment.exe' OR \`File\` = 'muenzexperiment_cli.exe'" \
        -s "$subject" "$author" "x64;1031"
)
mv "$work/package.msi" "$output"
