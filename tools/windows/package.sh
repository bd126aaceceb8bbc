#!/usr/bin/env bash
# The portable Windows folder, zipped: the two programs, the DLLs they load
# (found from their imports) and Qt's plugins, stripped; the sample model,
# its mesh package, the sample project and the manual, as in a build's bin/;
# the licence texts of every library inside.
#   package.sh BUILD_DIR LIBRARIES_DIR
set -Eeuo pipefail

build=$1
prefix=$2
triple=x86_64-w64-mingw32
version=$(sed -n 's/^project(Pellisca VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=Pellisca-$version-windows-x64
stage=$build/package/$name
rm -rf "$build/package" && mkdir -p "$stage"

bin=$build/bin
cp "$bin/pellisca.exe" "$bin/pellisca-cli.exe" "$bin/PelliscaSample.u" "$stage/"
cp -r "$bin/CustomModels" "$bin/samples" "$bin/docs" "$stage/"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/imageformats"
cp "$prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$prefix/plugins/imageformats/"*.dll "$stage/imageformats/"

# The DLLs the programs and plugins import, found in the libraries' folder
# and the compiler's runtime, until none is missing; the system's own stay.
search=("$prefix/bin" "$(dirname "$($triple-g++-posix -print-file-name=libstdc++-6.dll)")"
        "$(dirname "$($triple-g++-posix -print-file-name=libwinpthread-1.dll)")")
declare -A seen=()
queue=("$stage"/*.exe "$stage"/*/*.dll)
while ((${#queue[@]})); do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    for dll in $($triple-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
        key=${dll,,}
        [ -n "${seen[$key]:-}" ] && continue
        seen[$key]=1
        for dir in "${search[@]}"; do
            if [ -f "$dir/$dll" ]; then
                cp "$dir/$dll" "$stage/"
                queue+=("$stage/$dll")
                break
            fi
        done
    done
done
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec $triple-strip --strip-unneeded {} +

# Licences: each library's own, Debian's copyright files of the compiler's
# runtime, and the manual's word on Pellisca itself.
mkdir -p "$stage/licenses"
for dll in "$stage"/*.dll; do
    case "${dll##*/}" in
    Qt6*) lib=qtbase ;;
    zlib1.dll) lib=zlib ;;
    libpng*) lib=libpng ;;
    libjpeg*) lib=libjpeg-turbo ;;
    libgif*) lib=giflib ;;
    libzip*) lib=libzip ;;
    libepoxy*) lib=libepoxy ;;
    libsquish*) lib=libsquish ;;
    libstdc++* | libgcc*) lib=gcc-runtime ;;
    libwinpthread*) lib=winpthreads ;;
    *) echo "No licence known for ${dll##*/}" >&2; exit 1 ;;
    esac
    case "$lib" in
    gcc-runtime)
        mkdir -p "$stage/licenses/$lib"
        cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/$lib/debian-copyright" ;;
    winpthreads)
        mkdir -p "$stage/licenses/$lib"
        cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/$lib/debian-copyright" ;;
    *) cp -r "$prefix/licenses/$lib" "$stage/licenses/" ;;
    esac
done
# nlohmann-json is compiled into the programs.
cp -r "$prefix/licenses/nlohmann-json" "$stage/licenses/"

rm -f "$build/$name.zip"
(cd "$build/package" && zip -qr9 "../$name.zip" "$name")
echo "== $build/$name.zip ($(du -h "$build/$name.zip" | cut -f1))"
