#!/usr/bin/env bash
# The main job, as far as the settings manager goes so far: start quorsm with a
# private registry, show the settings it keeps there, and stop it again.
set -euo pipefail
build=${1:-build/default}
demo="$build/demo"
mkdir -p "$demo"
export QUOR_REGISTRY="$PWD/$demo/registry.sqlite3"
rm -f "$QUOR_REGISTRY" "$QUOR_REGISTRY"-wal "$QUOR_REGISTRY"-shm

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    export QT_QPA_PLATFORM=offscreen
fi

quorsm="$build/settings-manager/quorsm"
quorreg="$build/client/quorreg/quorreg"

echo "Starting quorsm with the registry $QUOR_REGISTRY"
"$quorsm" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

for _ in $(seq 50); do
    if "$quorreg" query 'HKCU\Software\Kestrune\QuorToolbar' >/dev/null 2>&1; then
        break
    fi
    sleep 0.1
done

echo
echo "quorsm is running (pid $pid) and has created its settings:"
echo
"$quorreg" query 'HKCU\Software\Kestrune' /s
echo
echo "Stopping quorsm."
kill "$pid"
wait "$pid" 2>/dev/null || true
trap - EXIT
