#!/usr/bin/env bash
# Lists every test the last ctest run in BUILD_DIR skipped, with the reason
# it printed (GoogleTest's "Skipped" message), one a line.
set -euo pipefail

log=${1:?usage: $0 BUILD_DIR}/Testing/Temporary/LastTest.log
if [ ! -f "$log" ]; then
    echo "$0: no test log in ${1}" >&2
    exit 1
fi
awk '
    /^[0-9]+\/[0-9]+ Testing: / { test = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", test); next }
    /: Skipped$/ { reading = 1; reason = ""; next }
    reading && /^\[  SKIPPED \]/ { reasons[test] = reason; reading = 0; next }
    reading { reason = reason (reason == "" ? "" : " ") $0; next }
    END {
        n = 0
        for (t in reasons) names[++n] = t
        # A plain insertion sort: awk has no portable sort.
        for (i = 2; i <= n; i++) {
            v = names[i]
            for (j = i - 1; j > 0 && names[j] > v; j--) names[j + 1] = names[j]
            names[j + 1] = v
        }
        if (n == 0) { print "No test was skipped."; exit }
        print n " skipped " (n == 1 ? "test" : "tests") ", with the reasons they give:"
        for (i = 1; i <= n; i++) print "  " names[i] ": " reasons[names[i]]
    }' "$log"
