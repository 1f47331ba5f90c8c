#!/bin/sh
# Usage: manual_page_clean.sh PAGE
# Fails when mandoc's lint or groff with every warning enabled reports
# anything about the manual page PAGE, or when it renders to nothing.
set -eu
page=$1
lint=$(mandoc -T lint -W style "$page" 2>&1) || true
if [ -n "$lint" ]; then
    printf 'mandoc -T lint:\n%s\n' "$lint"
    exit 1
fi
warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z -K utf8 "$page" 2>&1)
if [ -n "$warnings" ]; then
    printf 'groff -ww:\n%s\n' "$warnings"
    exit 1
fi
lines=$(mandoc -T utf8 "$page" | wc -l)
[ "$lines" -gt 10 ] || { echo "$page renders to $lines lines"; exit 1; }
