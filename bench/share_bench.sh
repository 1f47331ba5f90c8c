#!/usr/bin/env bash
# How the command line's threads share the largest run over two processors
# of unequal speed. Runs `CLI --jobs 1` pinned to each of the processors A and
# B, and `CLI --jobs 2` pinned to both, side by side, best of three each; then
# the same with B loaded by a busy loop. Prints the ratio of the ideal (the
# speeds of one worker on each processor added) to the two workers' time,
# and whether two workers beat one when B is busy.
#
#   bench/share_bench.sh CLI [A B]
set -euo pipefail
cli=$1
a=${2:-0}
b=${3:-1}
count=2147483647
rounds=3

# The best wall time in seconds of `taskset -c CPUS CLI --jobs JOBS COUNT`.
best() {
    local cpus=$1 jobs=$2 best="" i start end t
    for ((i = 0; i < rounds; ++i)); do
        start=$(date +%s.%N)
        taskset -c "$cpus" "$cli" --jobs "$jobs" "$count" >/dev/null
        end=$(date +%s.%N)
        t=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
        if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
    done
    echo "$best"
}

one_a=$(best "$a" 1)
one_b=$(best "$b" 1)
two=$(best "$a,$b" 2)
taskset -c "$b" sh -c 'while :; do :; done' &
busy=$!
trap 'kill $busy 2>/dev/null' EXIT
one_a_busy=$(best "$a" 1)
two_busy=$(best "$a,$b" 2)
kill "$busy"

awk -v a="$one_a" -v b="$one_b" -v two="$two" -v oab="$one_a_busy" -v tb="$two_busy" -v ca="$a" -v cb="$b" 'BEGIN {
    ideal = 1 / (1 / a + 1 / b)
    printf "| largest run, one worker on CPU %s | %.3f s |\n", ca, a
    printf "| largest run, one worker on CPU %s | %.3f s |\n", cb, b
    printf "| largest run, two workers on CPUs %s,%s | %.3f s | %.3f of the ideal %.3f s |\n", ca, cb, two, ideal / two, ideal
    printf "| the same, CPU %s busy: one worker on CPU %s | %.3f s |\n", cb, ca, oab
    printf "| the same, CPU %s busy: two workers | %.3f s | %.2f times one worker |\n", cb, tb, oab / tb
}'
