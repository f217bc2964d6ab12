#!/usr/bin/env bash
# The system calls of one run of bench_runs and of its floor, by name, counted between the marks
# the benchmark sets around each timed stretch (PZ_BENCH_MARK). One round, the given filter:
#   bench/runs/count_syscalls.sh <build>/bench/bench_runs 'StormTabulation/30000'
# prints for the floor (first stretch) and the run (second) each call and its count, and the total.
set -euo pipefail
program=$1
filter=$2
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
PZ_BENCH_MARK=1 PZ_BENCH_ROUNDS=1 strace -f -qq -o "$trace" "$program" --benchmark_filter="$filter" >/dev/null 2>&1
awk '
    /pz-bench-mark\/start/ { inside = 1; ++stretch; next }
    /pz-bench-mark\/end/ { inside = 0; next }
    inside {
        line = $0
        sub(/^[0-9]+ +/, "", line)                 # the thread id strace -f writes first
        if (line ~ /^<\.\.\./) next                # the end of a call begun on another line
        name = line
        sub(/\(.*/, "", name)
        if (name == "" || name ~ /^[+-]/) next     # signals and exits
        count[stretch, name]++
        total[stretch]++
        names[name] = 1
    }
    END {
        for (s = 1; s <= stretch; ++s) {
            label = "run"
            if (s == 1 && stretch > 1) label = "floor"
            printf "%s: %d calls\n", label, total[s]
            for (n in names) if (count[s, n]) printf "  %-16s %d\n", n, count[s, n]
        }
    }' "$trace"
