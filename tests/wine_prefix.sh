#!/bin/sh
# create: makes the Wine prefix $WINEPREFIX anew for the tests of the Windows
# build, with its server and services running, to stay up between the tests
# (for at most a minute after the last one). They write to a log beside the
# prefix, not to this script's output: a service holding the output of a test
# open would keep CTest waiting for it. The fonts of fonts-wine go into the
# prefix's fonts folder. remove: stops the server and removes
# the prefix and the log.
set -eu
log=$WINEPREFIX.log
stop() { if [ -d "$WINEPREFIX" ]; then wineserver --kill >/dev/null 2>&1 || true; fi; }
case "${1:-}" in
create)
    stop
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    if ! { wineserver --persistent=60 && wineboot --init; } </dev/null >"$log" 2>&1; then
        cat "$log"
        echo "could not make the Wine prefix $WINEPREFIX" >&2
        exit 1
    fi
    # Wine does not look for fonts-wine's fonts by itself: without them "MS
    # Sans Serif" would be another face and the caption buttons letters.
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    ;;
remove)
    stop
    rm -rf "$WINEPREFIX" "$log"
    ;;
*)
    echo "usage: $0 create|remove" >&2
    exit 2
    ;;
esac
