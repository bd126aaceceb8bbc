# Sourced: best_ms RUNS COMMAND prints the best of RUNS runs of COMMAND (a
# string, split into words) by the clock, in ms, its output discarded. The
# compare scripts' timing when hyperfine is not installed.
best_ms() {
    local runs=$1 start end best="" i
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        $2 >/dev/null
        end=$(date +%s%N)
        local ms=$(((end - start) / 1000000))
        [[ -z "$best" || $ms -lt $best ]] && best=$ms
    done
    echo "$best"
}
