# Sourced: Wine set up for the Windows build's programs. A prefix of its own
# in the cache, no Mono or Gecko prompts, quiet, and the DLL folders of the
# libraries and of the MinGW-w64 runtime on its PATH.
#   needs: prefix (the libraries' folder), cache (the cache folder)
export WINEPREFIX=${PELLISCA_WINEPREFIX:-$cache/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
# A crash ends the program at once instead of waiting in the debugger.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
windows_path() {
    local p
    p=$(cd "$1" && pwd)
    echo "Z:${p//\//\\}"
}
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
WINEPATH="$(windows_path "$prefix/bin");$(windows_path "$gcc_runtime");$(windows_path "$pthread_runtime")"
export WINEPATH
if ! [ -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
fi
