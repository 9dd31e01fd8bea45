#!/usr/bin/env bash
# Checks the export table of each plug-in DLL: it calls itself datefmt.dll and
# exports exactly one name, currentdate; and it imports no run-time DLL of the
# compiler (lib*.dll), so that nothing has to travel with it.
#
#   check-exports.sh OBJDUMP DLL...
set -euo pipefail
(($# >= 2)) || { echo "usage: $0 OBJDUMP DLL..." >&2; exit 2; }
objdump=$1
shift

status=0
for dll in "$@"; do
    dump=$("$objdump" -p "$dll")
    name=$(awk '/^The Export Tables/ { table = 1 } table && $1 == "Name" { print $NF; exit }' <<<"$dump")
    exports=$(awk '/^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
                   table && /^$/ { exit }
                   table { print $NF }' <<<"$dump")
    imports=$(awk '/DLL Name:/ { print $NF }' <<<"$dump")
    echo "$dll: named ${name:-(none)}; exports: ${exports//$'\n'/ }; imports: ${imports//$'\n'/ }"
    if [[ "$name" != datefmt.dll ]]; then
        echo "  FAIL: the export table should name datefmt.dll" >&2
        status=1
    fi
    if [[ "$exports" != currentdate ]]; then
        echo "  FAIL: the only export should be currentdate" >&2
        status=1
    fi
    if grep -qi '^lib' <<<"$imports"; then
        echo "  FAIL: imports a compiler run-time DLL" >&2
        status=1
    fi
done
exit $status
