#!/bin/sh
# Checks what the Windows program carries: it imports no DLL but those that
# every Windows has (so it runs when copied anywhere alone), and it has the
# icon and the version information of VERSION, in German, with its own file
# name as the original one. Each further RESOURCE (TYPE:NAME, such as 10:TFORM1) must be
# there too.
# Usage: windows_resources.sh OBJDUMP WRESTOOL EXE VERSION [RESOURCE...]
set -eu
objdump=$1 wrestool=$2 exe=$3 version=$4
shift 4
status=0

imports=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || { echo "no imports read from $exe"; exit 1; }
for dll in $imports; do
    case $dll in
    KERNEL32.dll | msvcrt.dll | SHELL32.dll | USER32.dll | GDI32.dll) ;;
    *) echo "imports $dll, which Windows does not ship"; status=1 ;;
    esac
done

resources=$("$wrestool" --list "$exe")
echo "$resources" | grep -q -- "--type=14 --name='MAINICON'" || { echo "no icon MAINICON:"; echo "$resources"; status=1; }
strings=$("$wrestool" --extract --raw --type=16 "$exe" | tr -d '\000')
for resource in "$@"; do
    type=${resource%%:*} name=${resource#*:}
    echo "$resources" | grep -Eq -- "--type=$type --name='?$name'? " || { echo "no resource $resource"; status=1; }
done
for value in "FileVersion$version" "ProductVersion$version" "OriginalFilename$(basename "$exe")"; do
    echo "$strings" | grep -aq "$value" || { echo "version information lacks $value"; status=1; }
done
# German (0407, Unicode), with the publisher and the copyright line of
# LICENSE; "." stands for each letter beyond ASCII.
for pattern in "StringFileInfo.*040704B0" "CompanyNameThe M.nzexperiment authors" \
        "LegalCopyrightCopyright (c) [0-9]* The M.nzexperiment authors" "ProductNameM.nzexperiment"; do
    echo "$strings" | LC_ALL=C grep -aq "$pattern" || { echo "version information lacks $pattern"; status=1; }
done
exit $status
