#!/usr/bin/env bash
# The Windows build: the libraries (deps.sh, cached), Pellisca cross-built
# with MinGW-w64 into build-windows, its test suite under Wine on a display
# of its own, then build-windows/Pellisca-<version>-windows-x64.zip.
#   PELLISCA_WINDOWS_TESTS=0 leaves the suite out (never in CI).
set -Eeuo pipefail
# Debian's wine64 comes without its preloader, which keeps the addresses
# Wine needs free: with the address space laid out at random, a Windows
# program now and then failed to start ("failed to map the shared user
# data"). The script and every program it starts run without randomization.
[ "${PELLISCA_FIXED_LAYOUT:-}" = 1 ] || PELLISCA_FIXED_LAYOUT=1 exec setarch -R bash "$0" "$@"

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cd "$root"
build=${PELLISCA_WINDOWS_BUILD_DIR:-build-windows}
jobs=${PELLISCA_JOBS:-$(nproc)}
export PELLISCA_JOBS=$jobs

start=$SECONDS
prefix=$("$here/deps.sh" | tail -1)
echo "== libraries in $prefix ($((SECONDS - start)) s)"
cache=$(dirname "$prefix")
source "$here/wine-env.sh"

start=$SECONDS
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW64.cmake" \
    -DPELLISCA_WINDOWS_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DPELLISCA_BUILD_BENCH=OFF -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null
# The build runs the sample tools and lists the tests under Wine.
"$root/tools/with-display.sh" cmake --build "$build" -j "$jobs"
echo "== Pellisca cross-built ($((SECONDS - start)) s)"

if [ "${PELLISCA_WINDOWS_TESTS:-1}" != 0 ]; then
    start=$SECONDS
    status=0
    (cd "$build" && "$root/tools/with-display.sh" "$here/wine-suite.sh" --output-on-failure \
        -j "$jobs" --timeout 600) || status=$?
    "$root/tools/skipped-tests.sh" "$build"
    echo "== test suite under Wine ($((SECONDS - start)) s)"
fi

"$here/package.sh" "$build" "$prefix"
# The zip is made either way, so that a failure can be looked at; the stage
# fails with the suite.
if [ "${status:-0}" -ne 0 ]; then
    echo "The test suite failed under Wine" >&2
    exit "$status"
fi
