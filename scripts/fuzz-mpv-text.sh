#!/usr/bin/env bash
# Fuzzes the mpv plug-in's UTF-8 reading (client/mpv/Utf8Text.h): builds the
# fuzz target with clang's libFuzzer, ASan and UBSan into build/fuzz (or
# $QUOR_FUZZ_BUILD), writes the seed corpus and runs the fuzzer on a working
# corpus.
#
#   scripts/fuzz-mpv-text.sh [SECONDS] [libFuzzer options...]
#
# SECONDS defaults to 600. Installs clang and libclang-rt-14-dev when they are
# missing. A finding is written as crash-*, leak-* or timeout-* into the build
# folder; the script then ends with libFuzzer's non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUOR_FUZZ_BUILD:-build/fuzz}
seconds=${1:-600}
shift || true
scripts/bootstrap.sh fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_FUZZ=ON -DQUOR_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target utf8_text_fuzzer write_utf8_text_seeds

fuzz_dir="$build/tests/mpv/fuzz"
"$fuzz_dir/write_utf8_text_seeds" "$fuzz_dir/seeds"
mkdir -p "$fuzz_dir/corpus"
cd "$fuzz_dir"
exec ./utf8_text_fuzzer -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=./ "$@" corpus seeds
