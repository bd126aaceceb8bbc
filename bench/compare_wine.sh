#!/usr/bin/env bash
# The Windows command-line program under Wine side by side with the Linux
# one on the same machine, on one warm wineserver:
#   (a) `compile` of the project of 400 textures (compile_project.sh), both
#       on THREADS threads (default 8), which must give the same .int;
#   (b) `render` of the bundled sample project to a PNG, llvmpipe on
#       LP_NUM_THREADS threads (default THREADS) on both; the PNGs are
#       compared (two OpenGL drivers may differ in a few pixels);
#   (c) the start of an empty Windows program: Wine's own part of every run.
# For (a) and (b): the Linux time, the Wine time, the Wine time less (c),
# and that over the Linux time, which passes at 2x or less.
#
#   bench/compare_wine.sh [path/to/pellisca-cli [path/to/build-windows]]
#
# Defaults: build/bin/pellisca-cli and build-windows beside this script's
# repository (tools/windows/build.sh makes the latter). Needs Wine, the
# MinGW-w64 compiler with POSIX threads (for the empty program), ImageMagick,
# and Xvfb when there is no display (WGL under Wine draws through X). Times:
# hyperfine's median of RUNS runs after WARMUP when it is installed, else
# the best of RUNS runs by the clock. The Wine prefix is the one of
# tools/windows/wine-env.sh (PELLISCA_WINEPREFIX, else the cache's).
set -euo pipefail
# Debian's wine64 comes without its preloader, which keeps the addresses
# Wine needs free: with the address space laid out at random, a Windows
# program now and then failed to start ("failed to map the shared user
# data"). The script and every program it starts run without randomization.
[ "${PELLISCA_FIXED_LAYOUT:-}" = 1 ] || PELLISCA_FIXED_LAYOUT=1 exec setarch -R bash "$0" "$@"

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
if [[ -z "${DISPLAY:-}" ]]; then
    exec "$root/tools/with-display.sh" "$0" "$@"
fi
cli="$(realpath -m "${1:-$root/build/bin/pellisca-cli}")"
windows="$(realpath -m "${2:-$root/build-windows}")"
threads="${THREADS:-8}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-$threads}"
runs="${RUNS:-10}"
warmup="${WARMUP:-2}"
if [[ ! -x "$cli" ]]; then
    echo "pellisca-cli not found at $cli (build the target or pass its path)" >&2
    exit 2
fi
exe="$windows/bin/pellisca-cli.exe"
if [[ ! -f "$exe" || ! -f "$windows/CMakeCache.txt" ]]; then
    echo "no Windows build in $windows (tools/windows/build.sh makes one)" >&2
    exit 2
fi
for tool in wine wineserver x86_64-w64-mingw32-g++-posix compare; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed" >&2
        exit 2
    fi
done

# Wine as tools/windows/build.sh sets it up: the libraries' DLLs on WINEPATH.
prefix=$(grep -m1 '^PELLISCA_WINDOWS_PREFIX:' "$windows/CMakeCache.txt" | cut -d= -f2-)
cache=$(dirname "$prefix")
source "$root/tools/windows/wine-env.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "== the empty Windows program"
printf 'int main() { return 0; }\n' >"$work/empty.cpp"
x86_64-w64-mingw32-g++-posix -O2 -o "$work/empty.exe" "$work/empty.cpp"
# One server for every run, kept for a minute after the last program.
wineserver -p60 2>/dev/null || true
wine "$work/empty.exe"

echo "== the project of 400 textures"
source "$here/compile_project.sh"
make_compile_project "$cli" "$work/linux"
# The Windows program gets a home of its own (the same model and project,
# its outputs beside it); the images are the same files.
mkdir "$work/windows"
cp -r "$work/linux/home" "$work/windows/home"

echo "== the sample project"
for system in linux windows; do
    mkdir -p "$work/render-$system"
    cp -r "$(dirname "$cli")/samples" "$work/render-$system/"
done
sample=samples/SampleSkinsDemo.plk
if [[ ! -f "$work/render-linux/$sample" ]]; then
    echo "no $sample beside $cli" >&2
    exit 2
fi

# The median (hyperfine) or best (clock) time of a command in ms.
time_ms() {
    local name=$1
    shift
    if command -v hyperfine >/dev/null; then
        local quoted
        quoted=$(printf '%q ' "$@")
        hyperfine -N -w "$warmup" -r "$runs" --export-json "$work/$name.json" \
            -n "$name" "$quoted" >/dev/null 2>&1
        python3 -c 'import json, sys; r = json.load(open(sys.argv[1]))["results"][0]
print("%.1f" % (r["median"] * 1000))' "$work/$name.json"
    else
        local start end best="" i
        for ((i = 0; i < warmup; i++)); do "$@" >/dev/null 2>&1; done
        for ((i = 0; i < runs; i++)); do
            start=$(date +%s%N)
            "$@" >/dev/null 2>&1
            end=$(date +%s%N)
            local ms=$(((end - start) / 1000000))
            [[ -z "$best" || $ms -lt $best ]] && best=$ms
        done
        echo "$best"
    fi
}

linux_compile=("$cli" --home "$work/linux/home" compile "$work/linux/home/abcSkinsBench.plk"
               --yes --threads "$threads")
wine_compile=(wine "$exe" --home "$work/windows/home" compile
              "$work/windows/home/abcSkinsBench.plk" --yes --threads "$threads")
linux_render=("$cli" --home "$(dirname "$cli")" render "$work/render-linux/$sample"
              "$work/linux.png")
wine_render=(wine "$exe" --home "$windows/bin" render "$work/render-windows/$sample"
             "$work/windows.png")

# The outputs first: a run that fails or differs is not worth timing.
"${linux_compile[@]}" >/dev/null
"${wine_compile[@]}" >/dev/null
if ! cmp -s "$work/linux/home/abcSkinsBench.int" "$work/windows/home/abcSkinsBench.int"; then
    echo "the two compiles give different .int files" >&2
    exit 1
fi
echo "compile: the same .int on both"
"${linux_render[@]}" >/dev/null
"${wine_render[@]}" >/dev/null
if cmp -s "$work/linux.png" "$work/windows.png"; then
    echo "render: the same PNG on both"
else
    differing=$(compare -metric AE "$work/linux.png" "$work/windows.png" null: 2>&1 || true)
    echo "render: the PNGs differ in $differing of" \
        "$(identify -format '%[fx:w*h]' "$work/linux.png") pixels: the OpenGL drivers differ" \
        "(Mesa through EGL on Linux, Wine's WGL through GLX)"
fi

echo "== timing: $threads threads, LP_NUM_THREADS=$LP_NUM_THREADS," \
    "$(command -v hyperfine >/dev/null && echo "median of $runs runs after $warmup" ||
        echo "best of $runs runs"); load average $(cut -d' ' -f1-3 /proc/loadavg)"
empty=$(time_ms empty wine "$work/empty.exe")
printf '(c) empty Windows program under Wine: %s ms\n' "$empty"
status=0
report() {
    local what=$1 linux=$2 wine=$3
    read -r less ratio verdict < <(awk -v l="$linux" -v w="$wine" -v e="$empty" 'BEGIN {
        d = w - e; r = d / l; printf "%.1f %.2f %s\n", d, r, (r <= 2 ? "PASS" : "FAIL") }')
    printf '%s Linux %s ms, Wine %s ms, Wine less the empty start %s ms, ratio %sx: %s\n' \
        "$what" "$linux" "$wine" "$less" "$ratio" "$verdict"
    [[ "$verdict" == PASS ]] || status=1
}
report "(a) compile:" "$(time_ms linux-compile "${linux_compile[@]}")" \
    "$(time_ms wine-compile "${wine_compile[@]}")"
report "(b) render: " "$(time_ms linux-render "${linux_render[@]}")" \
    "$(time_ms wine-render "${wine_render[@]}")"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$status"
