#!/usr/bin/env bash
# Set-up for a Debian 12 machine: installs what is missing, builds, then
#   run   starts the desktop program on the bundled sample
#   test  runs the whole test suite (window tests under Xvfb)
set -euo pipefail

cd "$(dirname "$0")/.."
what=${1:-run}
build=${PELLISCA_BUILD_DIR:-build}

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libqt6opengl6-dev
          qt6-image-formats-plugins libgl-dev libgl1-mesa-dri libepoxy-dev libegl-dev libegl-mesa0
          libzip-dev nlohmann-json3-dev libgtest-dev libgmock-dev libassimp-dev libbenchmark-dev libpng-dev libjpeg62-turbo-dev libgif-dev
          xvfb xauth xdg-utils fonts-dejavu-core)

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
    cd "$build"
    # One X server for the whole run: the window tests need a display and OpenGL.
    xvfb-run -a -s "-screen 0 1600x1000x24" ctest --output-on-failure -j "$jobs" "${@:2}"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
