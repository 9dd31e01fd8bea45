#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints its figures. Each runs on
# a session bus of its own.
set -euo pipefail
build=${1:-build/default}
export QUOR_BENCH_DIR="$build/tests/benchmarks"
# Windows of the settings manager served by a benchmark stay off the screen.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for bench in "$build"/tests/benchmarks/*_benchmark; do
    echo "== $(basename "$bench")"
    dbus-run-session -- "$bench"
done
