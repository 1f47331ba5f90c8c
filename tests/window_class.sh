#!/bin/sh
# Usage: window_class.sh PROGRAM DESKTOP_ENTRY
# Starts PROGRAM on a virtual X display and checks that its window's class
# (the second string of WM_CLASS) is the desktop entry's name, which is also
# the entry's StartupWMClass: desktops match a window to its launcher so.
set -eu
if [ -z "${MUENZ_IN_VIRTUAL_DISPLAY:-}" ]; then
    MUENZ_IN_VIRTUAL_DISPLAY=1 exec xvfb-run -a "$0" "$@"
fi
program=$1
entry=$2
id=$(basename "$entry" .desktop)
startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
if [ "$startup_class" != "$id" ]; then
    echo "StartupWMClass is '$startup_class', the entry's name '$id'"
    exit 1
fi

"$program" -platform xcb &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
wm_class=$(xprop -id "$window" WM_CLASS)
echo "$wm_class"
case "$wm_class" in
    *", \"$id\"") ;;
    *) echo "the window's class is not '$id'"; exit 1 ;;
esac
