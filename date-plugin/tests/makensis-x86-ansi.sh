#!/usr/bin/env bash
# The installer compiler takes the release plug-in: makensis compiles the
# example install script (ANSI) against the given datefmt.dll, which has to be
# the 32-bit ANSI build, and its log shows the export found.
#
#   makensis-x86-ansi.sh MAKENSIS DATEFMT_DLL WORK_DIR
set -euo pipefail
(($# == 3)) || { echo "usage: $0 MAKENSIS DATEFMT_DLL WORK_DIR" >&2; exit 2; }
makensis=$1
dll=$2
work=$3
example=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/datefmt-example.nsi

command -v "$makensis" >/dev/null || { echo "FAIL: no makensis ('$makensis'): install the Debian package nsis" >&2; exit 1; }
[[ -f "$dll" ]] || { echo "FAIL: no plug-in at $dll" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/x86-ansi"
cp "$dll" "$work/x86-ansi/datefmt.dll"
log=$work/makensis.log

# The plug-in folder before the script, the output file after it (the script
# names its own).
status=0
"$makensis" -V4 "-X!addplugindir /x86-ansi $work/x86-ansi" "$example" "-XOutFile $work/datefmt-example.exe" \
    >"$log" 2>&1 || status=$?
grep -E 'datefmt|^Output|^Error|[Ww]arning' "$log" || true
if ((status != 0)); then
    echo "FAIL: makensis ended with status $status (log: $log)" >&2
    exit 1
fi
grep -qxF ' + datefmt::currentdate' "$log" || { echo "FAIL: makensis did not find datefmt::currentdate" >&2; exit 1; }
grep -qF 'writing output (x86-ansi)' "$log" || { echo "FAIL: not an x86-ansi installer" >&2; exit 1; }
[[ -s "$work/datefmt-example.exe" ]] || { echo "FAIL: no installer written" >&2; exit 1; }
echo "makensis found datefmt::currentdate in $dll and wrote $work/datefmt-example.exe"
