# Shared by the fuzz scripts: builds one fuzz target with clang's libFuzzer,
# ASan and UBSan into build/fuzz (or $QUOR_FUZZ_BUILD), writes its seed corpus
# and runs it on a working corpus. Installs clang and libclang-rt-14-dev (libFuzzer and
# the sanitizer run-times) when they are missing. A finding is written as
# crash-*, leak-* or timeout-* into the target's build folder; the script then
# ends with libFuzzer's non-zero status.
#
#   run_fuzzer FUZZER SEED_WRITER FOLDER [SECONDS] [libFuzzer options...]
#
# FOLDER is the targets' folder below the build, SECONDS defaults to 600.
run_fuzzer() {
    local fuzzer=$1 seeds=$2 folder=$3
    shift 3
    local seconds=${1:-600}
    shift || true
    cd "$(dirname "${BASH_SOURCE[0]}")/.."
    local build=${QUOR_FUZZ_BUILD:-build/fuzz}
    scripts/bootstrap.sh fuzz

    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_FUZZ=ON \
        -DQUOR_WERROR=ON >/dev/null
    cmake --build "$build" -j2 --target "$fuzzer" "$seeds"

    local fuzz_dir="$build/$folder"
    "$fuzz_dir/$seeds" "$fuzz_dir/seeds"
    mkdir -p "$fuzz_dir/corpus"
    cd "$fuzz_dir"
    exec "./$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=./ "$@" corpus seeds
}
