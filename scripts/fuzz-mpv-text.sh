#!/usr/bin/env bash
# Fuzzes the mpv plug-in's UTF-8 reading (client/bridge/Utf8Text.h) (see
# scripts/fuzz-lib.sh for the build and the findings).
#
#   scripts/fuzz-mpv-text.sh [SECONDS] [libFuzzer options...]
set -euo pipefail
source "$(dirname "$0")/fuzz-lib.sh"
run_fuzzer utf8_text_fuzzer write_utf8_text_seeds tests/mpv/fuzz "$@"
