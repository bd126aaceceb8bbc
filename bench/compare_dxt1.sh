#!/usr/bin/env bash
# The DXT1 encoder of the high-resolution copies (libsquish's cluster fit)
# side by side with ImageMagick's DDS writer, its default range fit and its
# cluster fit, on the same detailed 1024x1024 picture, ImageMagick on one
# thread: the best time of a few runs and the root mean square error against
# the picture, per channel and over the three (0-255 units, every output
# decoded by ImageMagick).
#
#   bench/compare_dxt1.sh [path/to/pellisca-dxt1]
#
# Default binary: build/bin/pellisca-dxt1 beside this script's repository.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
ours="${1:-$here/../build/bin/pellisca-dxt1}"
if [[ ! -x "$ours" ]]; then
    echo "pellisca-dxt1 not found at $ours (build the target or pass its path)" >&2
    exit 2
fi
magick=/usr/bin/convert
[[ -x "$magick" ]] || magick="$(command -v convert || true)"
compare_tool=/usr/bin/compare
[[ -x "$compare_tool" ]] || compare_tool="$(command -v compare || true)"
if [[ -z "$magick" || -z "$compare_tool" ]]; then
    echo "ImageMagick's convert and compare are not installed (apt install imagemagick)" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
in="$work/detail.bmp"
"$magick" -size 1024x1024 -seed 42 plasma:fractal -type TrueColor "BMP3:$in"
echo "input: $in (1024x1024, $("$magick" "$in" -format %k info:) colours)"

export MAGICK_THREAD_LIMIT=1
range_cmd="$magick $in -define dds:compression=dxt1 -define dds:mipmaps=0 $work/range.dds"
cluster_cmd="$magick $in -define dds:compression=dxt1 -define dds:cluster-fit=true \
-define dds:mipmaps=0 $work/cluster.dds"
ours_cmd="$ours $in $work/ours.dds"
ours8_cmd="$ours --threads 8 $in $work/ours8.dds"

runs="${RUNS:-3}"
source "$here/best_time.sh"
# RMSE of one output in 0-255 units: compare prints "<absolute> (<normalized>)".
rmse() {
    local channel="$2"
    "$compare_tool" -channel "$channel" -metric RMSE "$in" "$1" null: 2>&1 |
        sed -E 's/.*\(([0-9.e-]+)\).*/\1/' | awk '{ printf "%.2f", $1 * 255 }'
}
report() {
    local name="$1" cmd="$2" file="$3"
    local ms
    ms=$(best_ms "$runs" "$cmd")
    printf "%-34s %6d ms   RMSE R %s  G %s  B %s  all %s\n" "$name" "$ms" \
        "$(rmse "$file" Red)" "$(rmse "$file" Green)" "$(rmse "$file" Blue)" "$(rmse "$file" RGB)"
}
echo "best of $runs runs; ImageMagick with MAGICK_THREAD_LIMIT=1"
report "imagemagick range fit (default)" "$range_cmd" "$work/range.dds"
report "imagemagick cluster fit" "$cluster_cmd" "$work/cluster.dds"
report "pellisca-dxt1, 1 thread" "$ours_cmd" "$work/ours.dds"
report "pellisca-dxt1, 8 threads" "$ours8_cmd" "$work/ours8.dds"
cmp -s "$work/ours.dds" "$work/ours8.dds" && echo "1 and 8 threads: the same bytes" ||
    echo "1 and 8 threads: DIFFERENT bytes"
