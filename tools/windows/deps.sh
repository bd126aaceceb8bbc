#!/usr/bin/env bash
# The libraries of the Windows build, cross-built from Debian's source
# packages with MinGW-w64 into a cache folder outside the clone:
#   deps.sh            builds what is missing, prints the folder
# The folder's name holds the versions; it is reused while they match. Each
# library has a build_<package> function below and a line in `libraries`;
# one more library is one more of both.
set -Eeuo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
toolchain=$root/cmake/MinGW64.cmake
triple=x86_64-w64-mingw32
jobs=${PELLISCA_JOBS:-$(nproc)}

# In build order. qt6-base is taken at the version of the host's Qt tools,
# which run during its build and Pellisca's.
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
libraries=(zlib libpng1.6 libjpeg-turbo giflib libzip libepoxy libsquish nlohmann-json3 googletest
           "qt6-base=$qt_version")
# Raised when a recipe changes in a way that needs a new build.
recipes=1

versions=()
for entry in "${libraries[@]}"; do
    name=${entry%%=*}
    version=${entry#*=}
    if [ "$version" = "$entry" ]; then
        version=$("$here/apt-source.sh" --version "$name")
        [ -n "$version" ] || { echo "No source package $name" >&2; exit 1; }
    fi
    versions+=("$name=$version")
done
key=$(printf '%s\n' "recipes=$recipes" "${versions[@]}" | sha256sum | cut -c1-12)
cache=${PELLISCA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pellisca}
prefix=$cache/windows-qt${qt_version%%+*}-$key
sources=$cache/windows-sources
mkdir -p "$prefix/licenses" "$sources"
printf '%s\n' "${versions[@]}" >"$prefix/versions.txt"
export PELLISCA_WINDOWS_PREFIX=$prefix
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
export PKG_CONFIG_PATH=

cmake_build() {
    local src=$1
    shift
    cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        "$@" >"$work/configure.log" 2>&1
    cmake --build "$work/build" -j "$jobs" >"$work/build.log"
    cmake --install "$work/build" >"$work/install.log"
}

# The licence texts of a library: its own files, and Debian's copyright.
licence() {
    local name=$1
    shift
    mkdir -p "$prefix/licenses/$name"
    local f
    for f in "$@"; do
        cp "$src/$f" "$prefix/licenses/$name/"
    done
    if [ -f "$src/debian/copyright" ]; then
        cp "$src/debian/copyright" "$prefix/licenses/$name/debian-copyright"
    fi
}

# A DLL of the C files by hand (Debian's source has no Windows resources).
c_library() {
    local dll=$1 implib=$2
    shift 2
    local o=$work/obj
    mkdir -p "$o" "$prefix/bin" "$prefix/lib" "$prefix/include"
    local f
    for f in "$@"; do
        $triple-gcc-posix -O2 -I"$src" -c "$src/$f.c" -o "$o/$f.o"
    done
    $triple-gcc-posix -shared -o "$prefix/bin/$dll" "$o"/*.o -Wl,--out-implib,"$prefix/lib/$implib"
}

build_zlib() {
    c_library zlib1.dll libz.dll.a adler32 compress crc32 deflate gzclose gzlib gzread gzwrite \
        infback inffast inflate inftrees trees uncompr zutil
    cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
    mkdir -p "$prefix/lib/pkgconfig"
    cat >"$prefix/lib/pkgconfig/zlib.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: zlib
Description: zlib compression library
Version: ${version%%.dfsg*}
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
PC
    licence zlib LICENSE
}

build_libpng1.6() {
    cmake_build "$src" -DPNG_TESTS=OFF -DPNG_STATIC=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
    licence libpng LICENSE
}

build_libjpeg-turbo() {
    cmake_build "$src" -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF -DCMAKE_ASM_NASM_COMPILER=nasm
    licence libjpeg-turbo LICENSE.md README.ijg
}

# giflib's Makefile makes Unix libraries only: the library's files by hand.
build_giflib() {
    c_library libgif-7.dll libgif.dll.a dgif_lib egif_lib gifalloc gif_err gif_font gif_hash \
        openbsd-reallocarray quantize
    cp "$src/gif_lib.h" "$prefix/include/"
    licence giflib COPYING
}

build_libzip() {
    cmake_build "$src" -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
        -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_COMMONCRYPTO=OFF \
        -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF
    licence libzip LICENSE
}

build_libepoxy() {
    cat >"$work/cross.txt" <<CROSS
[binaries]
c = '$triple-gcc-posix'
ar = '$triple-gcc-ar-posix'
strip = '$triple-strip'
windres = '$triple-windres'
pkg-config = 'pkg-config'
[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
CROSS
    meson setup "$work/build" "$src" --cross-file "$work/cross.txt" --prefix "$prefix" \
        --buildtype release -Degl=no -Dglx=no -Dx11=false -Dtests=false -Ddocs=false \
        >"$work/configure.log"
    ninja -C "$work/build" -j "$jobs" install >"$work/build.log"
    licence libepoxy COPYING
}

build_libsquish() {
    # Static: its install rule leaves a DLL out, and the programs are its only users.
    cmake_build "$src" -DBUILD_SHARED_LIBS=OFF -DBUILD_SQUISH_WITH_OPENMP=OFF -DBUILD_SQUISH_EXTRA=OFF
    licence libsquish LICENSE.txt
}

build_nlohmann-json3() {
    cmake_build "$src" -DJSON_BuildTests=OFF -DJSON_Install=ON
    licence nlohmann-json LICENSE.MIT
}

build_googletest() {
    cmake_build "$src" -DBUILD_SHARED_LIBS=OFF -Dgtest_force_shared_crt=ON
    licence googletest LICENSE
}

# Only the modules the programs use, with precompiled headers; the image
# libraries are the ones above.
build_qt6-base() {
    cmake_build "$src" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DBUILD_WITH_PCH=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_opengl_desktop=ON \
        -DFEATURE_system_zlib=ON -DFEATURE_system_png=ON -DFEATURE_system_jpeg=ON \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF \
        -DFEATURE_tabletevent=OFF
    licence qtbase LICENSES/LGPL-3.0-only.txt LICENSES/GPL-2.0-only.txt LICENSES/GPL-3.0-only.txt
}

# The package's sources, through the private apt configuration, unpacked with
# Debian's changes where the archive has them.
unpack() {
    local name=$1 version=$2
    local dir=$sources/$name-${version#*:}
    if ! [ -d "$dir" ]; then
        local get=$sources/get-$name
        rm -rf "$get" && mkdir -p "$get"
        "$here/apt-source.sh" "$get" --download-only "$name=$version" >"$get/fetch.log" 2>&1 || true
        if ! dpkg-source --no-check -x "$get"/*.dsc "$dir.tmp" >"$get/unpack.log" 2>&1; then
            local orig
            orig=$(ls "$get"/*.orig.tar.* 2>/dev/null | head -1)
            if [ -z "$orig" ]; then
                cat "$get/fetch.log" >&2
                echo "Could not fetch the source package $name $version" >&2
                exit 1
            fi
            echo "  ($name: Debian's changes are missing from the archive; upstream source)" >&2
            rm -rf "$dir.tmp" && mkdir -p "$dir.tmp"
            tar -xf "$orig" -C "$dir.tmp" --strip-components=1
        fi
        mv "$dir.tmp" "$dir"
        rm -rf "$get" "$sources"/*.orig.tar.*
    fi
    echo "$dir"
}

for entry in "${versions[@]}"; do
    name=${entry%%=*}
    version=${entry#*=}
    stamp=$prefix/stamps/$name
    [ -f "$stamp" ] && continue
    echo "== $name $version" >&2
    start=$SECONDS
    src=$(unpack "$name" "$version")
    work=$cache/windows-work/$name
    rm -rf "$work" && mkdir -p "$work"
    trap 'echo "Building $name failed; logs in $work" >&2' ERR
    "build_$name"
    trap - ERR
    mkdir -p "$prefix/stamps"
    echo "$((SECONDS - start)) s" >"$stamp"
    echo "   $((SECONDS - start)) s" >&2
    rm -rf "$work"
done
echo "$prefix"
