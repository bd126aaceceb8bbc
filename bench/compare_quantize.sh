#!/usr/bin/env bash
# Times ImageMagick's 256-colour Floyd-Steinberg reduction and pngquant (default
# speed, one thread) against pellisca-quantize (Classic and --fine) on the
# same 1024x1024 photo-like picture, and prints each output's mean squared
# error against the original (per channel, 0-255 units).
#
#   bench/compare_quantize.sh [path/to/pellisca-quantize]
#
# Default binary: build/bin/pellisca-quantize beside this script's repository.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
ours="${1:-$here/../build/bin/pellisca-quantize}"
if [[ ! -x "$ours" ]]; then
    echo "pellisca-quantize not found at $ours (build the target or pass its path)" >&2
    exit 2
fi
# The real ImageMagick, not a wrapper earlier in PATH.
magick=/usr/bin/convert
[[ -x "$magick" ]] || magick="$(command -v convert || true)"
if [[ -z "$magick" ]]; then
    echo "ImageMagick's convert is not installed" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
in="$work/plasma.bmp"
"$magick" -size 1024x1024 -seed 42 plasma:fractal -type TrueColor "BMP3:$in"
echo "input: $in ($(stat -c %s "$in") bytes, $("$magick" "$in" -format %k info:) colours)"

im_cmd="$magick $in -dither FloydSteinberg -colors 256 BMP3:$work/im.bmp"
our_cmd="$ours $in $work/ours.bmp"
fine_cmd="$ours --fine $in $work/fine.bmp"
"$magick" "$in" "$work/plasma.png"
pq_cmd=""
if command -v pngquant >/dev/null; then
    pq_cmd="env OMP_NUM_THREADS=1 pngquant -f -o $work/pq.png 256 $work/plasma.png"
fi

if command -v hyperfine >/dev/null; then
    hyperfine -N -w 3 -r "${RUNS:-20}" -n imagemagick "$im_cmd" -n pellisca-quantize "$our_cmd" \
        -n pellisca-quantize-fine "$fine_cmd" ${pq_cmd:+-n pngquant "$pq_cmd"}
else
    runs="${RUNS:-10}"
    source "$here/best_time.sh"
    im=$(best_ms "$runs" "$im_cmd")
    pl=$(best_ms "$runs" "$our_cmd")
    fi=$(best_ms "$runs" "$fine_cmd")
    echo "imagemagick:       best of $runs: $im ms"
    echo "pellisca-quantize: best of $runs: $pl ms"
    echo "pellisca --fine:   best of $runs: $fi ms"
    if [[ -n "$pq_cmd" ]]; then
        echo "pngquant (1 thread): best of $runs: $(best_ms "$runs" "$pq_cmd") ms"
    fi
    if ((pl > 0)); then
        echo "ratio: $(awk -v a="$im" -v b="$pl" 'BEGIN { printf "%.1f", a / b }')x"
    fi
fi
"$magick" "$work/ours.bmp" -format "pellisca-quantize output: %wx%h, %k colours\n" info:
# Mean squared error against the original, per channel in 0-255 units.
mse() { "$compare_tool" -metric MSE "$in" "$1" null: 2>&1 | cut -d' ' -f1; }
compare_tool=/usr/bin/compare
[[ -x "$compare_tool" ]] || compare_tool="$(command -v compare || true)"
if [[ -n "$compare_tool" ]]; then
    echo "MSE imagemagick:       $(mse "$work/im.bmp")"
    echo "MSE pellisca Classic:  $(mse "$work/ours.bmp")"
    echo "MSE pellisca Fine:     $(mse "$work/fine.bmp")"
    if [[ -n "$pq_cmd" ]]; then
        pq_mse="$(mse "$work/pq.png" || true)" # compare exits 1 when the images differ
        echo "MSE pngquant:          $pq_mse"
        awk -v f="$(mse "$work/fine.bmp")" -v p="$pq_mse" \
            'BEGIN { printf "Fine / pngquant MSE:   %.3f\n", f / p }'
    fi
fi
