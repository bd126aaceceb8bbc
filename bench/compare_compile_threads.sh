#!/usr/bin/env bash
# Times the whole `pellisca-cli compile` of a project of 400 textures of
# 256x256 (40 skins of 10 faces, one palette per texture) on one thread
# against 8 (or THREADS), and checks that both give the same .int and a
# .utx of the same size.
#
#   bench/compare_compile_threads.sh [path/to/pellisca-cli]
#
# Default binary: build/bin/pellisca-cli beside this script's repository.
# Needs ImageMagick's convert for the pictures (compile_project.sh);
# hyperfine when installed, else the best of RUNS runs by the clock. The
# ratio needs THREADS free cores: the load average is printed before and
# after the runs (on a shared machine the scheduler also splits the cores
# between login sessions).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cli="${1:-$here/../build/bin/pellisca-cli}"
threads="${THREADS:-8}"
if [[ ! -x "$cli" ]]; then
    echo "pellisca-cli not found at $cli (build the target or pass its path)" >&2
    exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$here/compile_project.sh"
make_compile_project "$cli" "$work"
home=$compile_home
project=$compile_project
run() { "$cli" --home "$home" "$@"; }
run compile "$project" --yes --threads 1 >/dev/null
cp "$home/abcSkinsBench.int" "$work/one.int"
one_size=$(stat -c %s "$home/abcSkinsBench.utx")
run compile "$project" --yes --threads "$threads" >/dev/null
cmp "$work/one.int" "$home/abcSkinsBench.int"
[[ "$one_size" == "$(stat -c %s "$home/abcSkinsBench.utx")" ]] || {
    echo "the .utx sizes differ between 1 and $threads threads" >&2
    exit 1
}
echo "package: $one_size bytes; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

one_cmd="$cli --home $home compile $project --yes --threads 1"
many_cmd="$cli --home $home compile $project --yes --threads $threads"
if command -v hyperfine >/dev/null; then
    hyperfine -N -w 1 -r "${RUNS:-10}" -n "1 thread" "$one_cmd" -n "$threads threads" "$many_cmd"
else
    runs="${RUNS:-5}"
    source "$here/best_time.sh"
    one=$(best_ms "$runs" "$one_cmd")
    many=$(best_ms "$runs" "$many_cmd")
    echo "1 thread:   best of $runs: $one ms"
    echo "$threads threads: best of $runs: $many ms"
    if ((many > 0)); then
        echo "ratio: $(awk -v a="$one" -v b="$many" 'BEGIN { printf "%.1f", a / b }')x"
    fi
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
