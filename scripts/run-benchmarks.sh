#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints its figures, then the
# table of the figures measured side by side with their references (the rows
# the benchmarks print starting with "figure |"). Each runs on a session bus
# of its own.
set -euo pipefail
build=${1:-build/default}
export QUOR_BENCH_DIR="$build/tests/benchmarks"
# Windows of the settings manager served by a benchmark stay off the screen.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
failed=0
for bench in "$build"/tests/benchmarks/*_benchmark; do
    echo "== $(basename "$bench")"
    # The tests' private bus, which starts no service of the machine's.
    if ! dbus-run-session --config-file="$build/tests/support/private-bus.conf" -- "$bench" | tee -a "$rows"; then
        echo "!! $(basename "$bench") failed"
        failed=1
    fi
done
echo
echo "== Figures (medians of alternating blocks; ratio: median of the blocks' ratios, added: of their differences)"
echo "| Figure | Now | Reference, same run | Ratio | Added | Target | Blocks |"
echo "|---|---|---|---|---|---|---|"
grep '^figure |' "$rows" | sed 's/^figure //; s/$/ |/' || true
exit "$failed"
