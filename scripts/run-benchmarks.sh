#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints its figures.
set -euo pipefail
build=${1:-build/default}
export QUOR_BENCH_DIR="$build/tests/benchmarks"
for bench in "$build"/tests/benchmarks/*_benchmark; do
    echo "== $(basename "$bench")"
    "$bench" --benchmark_counters_tabular=true
done
