#!/usr/bin/env bash
# Runs a command with an X display of its own: an Xvfb server that takes a
# free display number itself (-displayfd, so two runs never race for one)
# and does not reset when its last client leaves (-noreset, so a window test
# starting at that moment finds it listening). The server ends with the
# command; the command's exit status is this script's.
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 COMMAND [ARGUMENTS]" >&2
    exit 2
fi

state=$(mktemp -d "${TMPDIR:-/tmp}/pellisca-display-XXXXXX")
server=
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$state"
}
trap finish EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$state/display" \
    >"$state/server.log" 2>&1 &
server=$!

# The server writes its number once it accepts clients.
for _ in $(seq 600); do
    if [ -s "$state/display" ]; then
        break
    fi
    if ! kill -0 "$server" 2>/dev/null; then
        echo "$0: Xvfb did not start:" >&2
        cat "$state/server.log" >&2
        exit 1
    fi
    sleep 0.05
done
if [ ! -s "$state/display" ]; then
    echo "$0: Xvfb gave no display number within 30 seconds" >&2
    exit 1
fi

DISPLAY=":$(head -n 1 "$state/display")"
export DISPLAY
unset XAUTHORITY WAYLAND_DISPLAY
status=0
"$@" || status=$?
exit "$status"
