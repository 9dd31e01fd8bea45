#!/usr/bin/env bash
# A real installer calls the Unicode plug-in: makensis builds the silent
# amd64-unicode installer currentdate-installer.nsi with the given datefmt.dll,
# Wine runs it, and the date and Korean weekday it wrote must be today's.
#
#   installer-amd64-unicode.sh MAKENSIS DATEFMT_DLL WINE_RUN WINE_PREFIX WORK_DIR
#
# WINE_RUN is scripts/wine-run.sh; the prefix must be prepared (wine-prefix.sh).
set -euo pipefail
(($# == 5)) || { echo "usage: $0 MAKENSIS DATEFMT_DLL WINE_RUN WINE_PREFIX WORK_DIR" >&2; exit 2; }
makensis=$1
dll=$2
wine_run=$3
prefix=$4
work=$5
script=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/currentdate-installer.nsi

command -v "$makensis" >/dev/null || { echo "FAIL: no makensis ('$makensis'): install the Debian package nsis" >&2; exit 1; }
[[ -f "$dll" ]] || { echo "FAIL: no plug-in at $dll" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/amd64-unicode"
cp "$dll" "$work/amd64-unicode/datefmt.dll"
if ! "$makensis" -V2 "-DPLUGIN_DIR=$work/amd64-unicode" "-DOUT_FILE=$work/datefmt-test-setup.exe" "$script" \
    >"$work/makensis.log" 2>&1; then
    cat "$work/makensis.log" >&2
    echo "FAIL: makensis could not build the installer" >&2
    exit 1
fi

# Korean weekday names, Sunday first, as `date +%w` counts.
weekdays=(일요일 월요일 화요일 수요일 목요일 금요일 토요일)
expected_before="$(date +%Y-%m-%d)|${weekdays[$(date +%w)]}|untouched"
"$wine_run" --prefix "$prefix" "$work/datefmt-test-setup.exe" /S
expected_after="$(date +%Y-%m-%d)|${weekdays[$(date +%w)]}|untouched"

result_file=$work/datefmt-result.txt
[[ -f "$result_file" ]] || { echo "FAIL: the installer wrote no $result_file" >&2; exit 1; }
result=$(iconv -f UTF-16LE -t UTF-8 "$result_file")
echo "the installer wrote: $result"
if [[ "$result" != "$expected_before" && "$result" != "$expected_after" ]]; then
    echo "FAIL: expected $expected_after" >&2
    exit 1
fi
