#!/bin/sh
# Runs COMMAND when PROGRAM, the command line of the Windows build (preset
# windows), is there; otherwise ends with CTest's code for a test that cannot
# run here (77), saying how to build it. Listing a test program's tests
# (--gtest_list_tests) needs no Windows build.
# Usage: with_windows_build.sh PROGRAM COMMAND [ARGUMENT...]
set -eu
program=$1
shift
case " $* " in
*" --gtest_list_tests "*) ;;
*)
    if [ ! -f "$program" ]; then
        echo "no Windows build at $program: build it with scripts/build windows"
        exit 77
    fi
    ;;
esac
exec "$@"
