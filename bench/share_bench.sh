#!/usr/bin/env bash
# How the command line's threads share the largest run over two processors
# of unequal speed. Runs `CLI --jobs 1` pinned to each of the processors A and
# B, and `CLI --jobs 2` pinned to both, in turn, best of five each; then
# the same with B loaded by a busy loop. Prints the ratio of the ideal (the
# speeds of one worker on each processor added) to the two workers' time,
# and whether two workers beat one when B is busy; and the ratio to the
# ideal once more with B a third slower than A, for which a busy loop five
# nice levels below the runs takes a quarter of B. The runs take turns so
# that a machine whose speed drifts (a busy neighbour on the host) slows
# each of them alike.
#
#   bench/share_bench.sh CLI [A B]
set -euo pipefail
cli=$1
a=${2:-0}
b=${3:-1}
count=2147483647
rounds=5

# The wall time in seconds of `taskset -c CPUS CLI --jobs JOBS COUNT`.
run_time() {
    local cpus=$1 jobs=$2 start end
    start=$(date +%s.%N)
    taskset -c "$cpus" "$cli" --jobs "$jobs" "$count" >/dev/null
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}

# The smaller of the time $1 and the best so far $2 (empty at first).
best_of() {
    awk -v t="$1" -v b="$2" 'BEGIN { print (b == "" || t < b) ? t : b }'
}

# Runs each case "CPUS JOBS" of the arguments in turn, `rounds` times, and
# prints the best time of each, in their order.
best_in_turn() {
    local best=() i k
    for ((i = 0; i < rounds; ++i)); do
        for ((k = 1; k <= $#; ++k)); do
            # shellcheck disable=SC2086  # a case is two words
            best[k]=$(best_of "$(run_time ${!k})" "${best[k]:-}")
        done
    done
    echo "${best[*]}"
}

read -r one_a one_b two < <(best_in_turn "$a 1" "$b 1" "$a,$b 2")

# Starts a busy loop on processor B, $1 nice levels below this script: at 0
# it takes half of B from a worker there, at 5 a quarter.
busy=""
start_busy_loop() {
    taskset -c "$b" nice -n "$1" sh -c 'while :; do :; done' &
    busy=$!
}
trap 'if [[ -n $busy ]]; then kill "$busy" 2>/dev/null || true; fi' EXIT
stop_busy_loop() {
    kill "$busy"
    wait "$busy" 2>/dev/null || true
    busy=""
}

start_busy_loop 0
read -r one_a_busy two_busy < <(best_in_turn "$a 1" "$a,$b 2")
stop_busy_loop

start_busy_loop 5
read -r one_a_slow one_b_slow two_slow < <(best_in_turn "$a 1" "$b 1" "$a,$b 2")
stop_busy_loop

awk -v a="$one_a" -v b="$one_b" -v two="$two" -v oab="$one_a_busy" -v tb="$two_busy" \
    -v as="$one_a_slow" -v bs="$one_b_slow" -v ts="$two_slow" -v ca="$a" -v cb="$b" 'BEGIN {
    ideal = 1 / (1 / a + 1 / b)
    ideal_slow = 1 / (1 / as + 1 / bs)
    printf "| largest run, one worker on CPU %s | %.3f s |\n", ca, a
    printf "| largest run, one worker on CPU %s | %.3f s |\n", cb, b
    printf "| largest run, two workers on CPUs %s,%s | %.3f s | %.3f of the ideal %.3f s |\n", ca, cb, two, ideal / two, ideal
    printf "| the same, CPU %s busy: one worker on CPU %s | %.3f s |\n", cb, ca, oab
    printf "| the same, CPU %s busy: two workers | %.3f s | %.2f times one worker |\n", cb, tb, oab / tb
    printf "| the same, CPU %s a third slower: one worker on CPU %s | %.3f s |\n", cb, ca, as
    printf "| the same, CPU %s a third slower: one worker on CPU %s | %.3f s | %.2f times CPU %s |\n", cb, cb, bs, bs / as, ca
    printf "| the same, CPU %s a third slower: two workers | %.3f s | %.3f of the ideal %.3f s |\n", cb, ts, ideal_slow / ts, ideal_slow
}'
