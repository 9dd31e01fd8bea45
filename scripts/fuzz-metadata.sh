#!/usr/bin/env bash
# Fuzzes the metadata reader: builds the fuzz target with clang's libFuzzer,
# ASan and UBSan into build/fuzz (or $QUOR_FUZZ_BUILD), writes the seed
# corpus with the blob builder and runs the fuzzer on a working corpus.
#
#   scripts/fuzz-metadata.sh [SECONDS] [libFuzzer options...]
#
# SECONDS defaults to 600. Installs clang and libclang-rt-14-dev (libFuzzer and
# the sanitizer run-times) when they are missing. A finding is
# written as crash-*, leak-* or timeout-* into the build folder; the script
# then ends with libFuzzer's non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUOR_FUZZ_BUILD:-build/fuzz}
seconds=${1:-600}
shift || true
scripts/bootstrap.sh fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_FUZZ=ON -DQUOR_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target metadata_blob_fuzzer write_fuzz_seeds

fuzz_dir="$build/tests/video-info/fuzz"
"$fuzz_dir/write_fuzz_seeds" "$fuzz_dir/seeds"
mkdir -p "$fuzz_dir/corpus"
cd "$fuzz_dir"
exec ./metadata_blob_fuzzer -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=./ "$@" corpus seeds
