#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix prepared by wine-prefix.sh:
#
#   wine-run.sh [--prefix PREFIX] PROGRAM.exe [ARGUMENTS...]
#
# The prefix is --prefix, else WINEPREFIX. The program draws on the prefix's
# own X display. The exit status is the program's.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=wine-env.sh
source "$here/wine-env.sh"

prefix=${WINEPREFIX:-}
if [[ "${1:-}" == --prefix ]]; then
    (($# >= 2)) || { echo "usage: $0 [--prefix PREFIX] PROGRAM.exe [ARGUMENTS...]" >&2; exit 2; }
    prefix=$2
    shift 2
fi
(($# >= 1)) || { echo "usage: $0 [--prefix PREFIX] PROGRAM.exe [ARGUMENTS...]" >&2; exit 2; }
[[ -n "$prefix" ]] || { echo "wine-run: no prefix: give --prefix or set WINEPREFIX" >&2; exit 2; }
quor_use_prefix "$prefix"
if [[ ! -f "$QUOR_PREFIX_READY" ]]; then
    echo "wine-run: $WINEPREFIX is not prepared; run: $here/wine-prefix.sh start $WINEPREFIX" >&2
    exit 2
fi

quor_use_prefix_display

exec "$QUOR_WINE" "$@" </dev/null
