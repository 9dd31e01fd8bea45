#!/usr/bin/env bash
# Fuzzes the metadata reader, with the seed corpus written by the blob builder
# (see scripts/fuzz-lib.sh for the build and the findings).
#
#   scripts/fuzz-metadata.sh [SECONDS] [libFuzzer options...]
set -euo pipefail
source "$(dirname "$0")/fuzz-lib.sh"
run_fuzzer metadata_blob_fuzzer write_fuzz_seeds tests/video-info/fuzz "$@"
