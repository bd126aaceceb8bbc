#!/usr/bin/env bash
# Set-up for a Debian 12 machine: installs what is missing, builds, then
#   run     starts the desktop program on the bundled sample
#   test    runs the whole test suite (window tests under Xvfb)
#   checks  the format check, the whole test suite under AddressSanitizer and
#           UBSan (build-asan), every fuzz target for a minute on its seeds
#           (build-fuzz, clang)
#   windows the 64-bit Windows build (MinGW-w64, libraries cross-built from
#           Debian's source packages into ~/.cache/pellisca), its test suite
#           under Wine, and build-windows/Pellisca-<version>-windows-x64.zip
set -euo pipefail

usage() {
    echo "usage: $0 run [FILE.plk] | test [CTEST ARGUMENTS] | checks | windows" >&2
    exit 2
}

what=${1:-run}
case "$what" in
run | test | checks | windows) ;;
*) usage ;;
esac

cd "$(dirname "$0")/.."
root=$PWD
build=${PELLISCA_BUILD_DIR:-build}

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libqt6opengl6-dev
          qt6-image-formats-plugins libgl-dev libgl1-mesa-dri libepoxy-dev libegl-dev libegl-mesa0
          libzip-dev nlohmann-json3-dev libgtest-dev libgmock-dev libassimp-dev libbenchmark-dev libpng-dev libjpeg62-turbo-dev libgif-dev
          libsquish-dev
          xvfb xauth xdg-utils fonts-dejavu-core)
if [ "$what" = windows ]; then
    # The MinGW-w64 compilers with POSIX threads, Wine, nasm (libjpeg-turbo's
    # SIMD code), meson (libepoxy), dpkg-dev (apt-get source), the host Qt
    # tools that qtbase's cross build and Pellisca's run, zip.
    packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
               mingw-w64-x86-64-dev wine wine64 nasm meson dpkg-dev qt6-base-dev-tools perl zip)
fi
if [ "$what" = checks ]; then
    # clang-format 14, and clang with its runtimes (libFuzzer, ASan, UBSan).
    packages+=(clang-format clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)

# The suite of a build folder on a display of its own (the window tests need
# one, with OpenGL), then every skipped test with its reason.
suite() {
    local dir=$1
    shift
    local status=0
    (cd "$dir" && "$root/tools/with-display.sh" ctest --output-on-failure -j "$jobs" "$@") ||
        status=$?
    "$root/tools/skipped-tests.sh" "$dir"
    return "$status"
}

# Every C++ file of the tree formatted as .clang-format says.
format_check() {
    echo "== format check"
    find src tests bench fuzz samples \( -name '*.h' -o -name '*.cpp' \) -print0 |
        sort -z | xargs -0 clang-format --dry-run -Werror
}

# The whole suite again, built with g++ -O1 under AddressSanitizer and UBSan,
# without precompiled headers: every warning the main build turns off for
# them holds here.
sanitizer_suite() {
    echo "== test suite under AddressSanitizer and UBSan (build-asan)"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # GCC 12's runtime takes some of the dynamic TLS blocks Mesa's driver
    # asks for (__tls_get_addr) for an old glibc layout, and its leak check
    # at exit then crashes reading them: the call is not intercepted.
    export ASAN_OPTIONS=intercept_tls_get_addr=0
    export LSAN_OPTIONS=suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0:intercept_tls_get_addr=0
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 \
        -DPELLISCA_SANITIZE=ON -DPELLISCA_BUILD_BENCH=OFF -DPELLISCA_PRECOMPILED_HEADERS=OFF >/dev/null
    cmake --build build-asan -j "$jobs"
    suite build-asan -LE no_asan
}

# Every fuzz target for a minute on its seeds, two at a time; a crash, a leak,
# a timeout or more than 2 GB fails the stage (the input is kept in
# build-fuzz/crashes/).
fuzz_run() {
    echo "== fuzz targets (build-fuzz)"
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPELLISCA_BUILD_FUZZ=ON \
        -DPELLISCA_BUILD_APP=OFF -DPELLISCA_BUILD_TESTS=OFF -DPELLISCA_BUILD_BENCH=OFF >/dev/null
    cmake --build build-fuzz -j "$jobs" --target fuzz_targets
    mkdir -p build-fuzz/corpus build-fuzz/crashes
    # target:seed folder
    local runs=(bmp:bmp pcx:pcx tga:tga image:image ini:ini int:int zip:zip model:model project:project
                package:package objects:package unreal3d:unreal3d threeds:threeds
                milkshape:milkshape painter3d:painter3d)
    printf '%s\n' "${runs[@]}" | xargs -P 2 -I{} bash -c '
        name=${1%%:*} seeds=fuzz/seeds/${1#*:}
        mkdir -p build-fuzz/corpus/$name
        if build-fuzz/bin/fuzz_$name -max_total_time=60 -rss_limit_mb=2048 -timeout=20 \
            -artifact_prefix=build-fuzz/crashes/$name- build-fuzz/corpus/$name "$seeds" \
            >build-fuzz/fuzz_$name.log 2>&1; then
            echo "fuzz_$name: $(grep -o "Done [0-9]* runs" build-fuzz/fuzz_$name.log)"
        else
            echo "fuzz_$name FAILED:"
            tail -n 40 build-fuzz/fuzz_$name.log
            exit 1
        fi' _ {}
}

if [ "$what" = windows ]; then
    exec "$root/tools/windows/build.sh"
fi

if [ "$what" = checks ]; then
    format_check
    sanitizer_suite
    fuzz_run
    echo "checks passed"
    exit 0
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

case "$what" in
run)
    # Without arguments the bundled sample project opens.
    if [ $# -le 1 ] && [ -f "$build/bin/samples/SampleSkinsDemo.plk" ]; then
        exec "$build/bin/pellisca" "$build/bin/samples/SampleSkinsDemo.plk"
    fi
    exec "$build/bin/pellisca" "${@:2}"
    ;;
test)
    suite "$build" "${@:2}"
    ;;
esac
