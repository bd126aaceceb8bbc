#!/usr/bin/env bash
# Wall time and peak memory of `pellisca-cli package FILE --json` against the
# plain listing of the same large package (10 000 exports, 20 000 names).
#
#   bench/compare_package_json.sh [BIN_FOLDER] [RUNS]
#
# BIN_FOLDER holds pellisca-cli and pellisca-large-package (default:
# build/bin beside this script's repository); RUNS defaults to 5, the best
# run of each is reported.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
bin="${1:-$here/../build/bin}"
runs="${2:-5}"
for tool in pellisca-cli pellisca-large-package; do
    if [[ ! -x "$bin/$tool" ]]; then
        echo "$tool not found in $bin (build it or pass the folder)" >&2
        exit 2
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
package="$work/Large.u"
"$bin/pellisca-large-package" "$package"
echo "package: $package ($(stat -c %s "$package") bytes)"

# Best wall time (seconds) and best peak resident size (KB) over the runs.
measure() {
    local best_time="" best_rss=""
    for ((i = 0; i < runs; ++i)); do
        local start end wall rss
        start="$(date +%s%N)"
        /usr/bin/time -v -o "$work/time.txt" "$@" > "$work/out.txt"
        end="$(date +%s%N)"
        wall="$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.4f", (b - a) / 1e9}')"
        rss="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")"
        if [[ -z "$best_time" ]] || awk "BEGIN {exit !($wall < $best_time)}"; then
            best_time="$wall"
        fi
        if [[ -z "$best_rss" ]] || ((rss < best_rss)); then
            best_rss="$rss"
        fi
    done
    echo "$best_time $best_rss $(stat -c %s "$work/out.txt")"
}

read -r plain_time plain_rss plain_bytes < <(measure "$bin/pellisca-cli" package "$package")
read -r json_time json_rss json_bytes < <(measure "$bin/pellisca-cli" package "$package" --json)
printf '%-8s %10s %12s %12s\n' listing "wall (s)" "peak (KB)" "output (B)"
printf '%-8s %10s %12s %12s\n' plain "$plain_time" "$plain_rss" "$plain_bytes"
printf '%-8s %10s %12s %12s\n' json "$json_time" "$json_rss" "$json_bytes"
awk -v pt="$plain_time" -v jt="$json_time" -v pr="$plain_rss" -v jr="$json_rss" 'BEGIN {
    printf "json / plain: time %.2f, peak memory %.2f\n", (pt > 0 ? jt / pt : 0), jr / pr }'
