#!/usr/bin/env bash
# Builds the Debian package from the tree: a release build without tests and
# benchmarks in build-deb/ (PELLISCA_DEB_BUILD_DIR), then CPack writes
# build-deb/pellisca_<version>_<arch>.deb with its dependencies found by
# dpkg-shlibdeps. Everything it needs is installed first when missing: the
# build packages of the programs, dpkg-dev (dpkg-shlibdeps) and file (CPack
# tells the programs from the data files with it).
set -euo pipefail

cd "$(dirname "$0")/.."
build=${PELLISCA_DEB_BUILD_DIR:-build-deb}

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libqt6opengl6-dev libgl-dev
          libepoxy-dev libegl-dev libzip-dev nlohmann-json3-dev libpng-dev libjpeg62-turbo-dev
          libgif-dev dpkg-dev file)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    if ! command -v apt-get >/dev/null; then
        echo "make-deb.sh: missing packages, and no apt-get to install them: ${missing[*]}" >&2
        exit 2
    fi
    echo "Installing: ${missing[*]}"
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi
for tool in cmake ninja dpkg-shlibdeps file; do
    if ! command -v "$tool" >/dev/null; then
        echo "make-deb.sh: $tool is still missing after the set-up" >&2
        exit 2
    fi
done

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLISCA_BUILD_TESTS=OFF \
    -DPELLISCA_BUILD_BENCH=OFF -DPELLISCA_BUILD_FUZZ=OFF >/dev/null
cmake --build "$build" --target package
ls "$build"/pellisca_*.deb
