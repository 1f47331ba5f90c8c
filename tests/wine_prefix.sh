#!/bin/sh
# create: makes the Wine prefix $WINEPREFIX anew for the tests of the Windows
# build, and starts its server and services to stay up between them (for at
# most a minute after the last one), writing nowhere: a service that a test
# started would hold the test's standard error open until it ended, and CTest
# waits for that. remove: stops the server and removes the prefix.
set -eu
case "${1:-}" in
create)
    if [ -d "$WINEPREFIX" ]; then wineserver -k >/dev/null 2>&1 || true; fi
    rm -rf "$WINEPREFIX"
    wineboot --init
    wineserver --wait
    wineserver --persistent=60 </dev/null >/dev/null 2>&1
    wine cmd /c exit </dev/null >/dev/null 2>&1
    ;;
remove)
    if [ -d "$WINEPREFIX" ]; then wineserver -k >/dev/null 2>&1 || true; fi
    rm -rf "$WINEPREFIX"
    ;;
*)
    echo "usage: $0 create|remove" >&2
    exit 2
    ;;
esac
