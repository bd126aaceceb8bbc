#!/usr/bin/env bash
# Runs inside a display of its own (tools/with-display.sh): starts the Wine
# server and its services once, so that no test pays for the start, then
# ctest with the given arguments; the server ends with the suite.
set -Eeuo pipefail
wineserver -p
wine cmd /c exit >/dev/null 2>&1 || true
status=0
ctest "$@" || status=$?
wineserver -k || true
exit "$status"
