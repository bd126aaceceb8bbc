#!/usr/bin/env bash
# Builds the Debian package from the tree: a release build without tests and
# benchmarks in build-deb/ (PELLISCA_DEB_BUILD_DIR), then CPack writes
# build-deb/pellisca_<version>_<arch>.deb with its dependencies found by
# dpkg-shlibdeps. The build packages are those ./tools/pellisca.sh installs.
set -euo pipefail

cd "$(dirname "$0")/.."
build=${PELLISCA_DEB_BUILD_DIR:-build-deb}

if ! command -v dpkg-shlibdeps >/dev/null; then
    echo "make-deb.sh: dpkg-shlibdeps is missing: apt-get install dpkg-dev" >&2
    exit 2
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLISCA_BUILD_TESTS=OFF \
    -DPELLISCA_BUILD_BENCH=OFF -DPELLISCA_BUILD_FUZZ=OFF >/dev/null
cmake --build "$build" --target package
ls "$build"/pellisca_*.deb
