#!/usr/bin/env bash
# The main job as far as it goes so far: register quorsm in a private
# registry, let quorctl play a sample movie as a player would (the player's
# activation starts the server), show what the server answers, then end the
# player and watch the server end by itself. Runs on a private session bus.
set -euo pipefail
build=$(cd "${1:-build/default}" && pwd)

if [[ -z "${QUOR_DEMO_ON_PRIVATE_BUS:-}" ]]; then
    export QUOR_DEMO_ON_PRIVATE_BUS=1
    exec dbus-run-session -- "$0" "$build" 2> >(grep -v 'Failed to set fd limit' >&2)
fi

demo="$build/demo"
mkdir -p "$demo"
export QUOR_REGISTRY="$demo/registry.sqlite3"
rm -f "$QUOR_REGISTRY" "$QUOR_REGISTRY"-wal "$QUOR_REGISTRY"-shm
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    export QT_QPA_PLATFORM=offscreen
fi

quorsm="$build/settings-manager/quorsm"
quorctl="$build/client/quorctl/quorctl"
quorreg="$build/client/quorreg/quorreg"
movie="$(dirname "$0")/../client/examples/movie.json"
server=com.kestrune.Quor.CLSID_A0717E52_8AC8_4dd9_8682_0B76775125E6

server_running() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$server" | grep -q true
}

echo "== quorsm /register (registry: $QUOR_REGISTRY)"
"$quorsm" /register
"$quorreg" query 'HKCR\CLSID\{A0717E52-8AC8-4dd9-8682-0B76775125E6}' /s
echo
echo "== quorctl play $(basename "$movie"): the player activates the server and reports the movie"
"$quorctl" play "$movie" > "$demo/player.log" &
player=$!
for _ in $(seq 100); do
    grep -q '^ready' "$demo/player.log" 2>/dev/null && break
    sleep 0.1
done
cat "$demo/player.log"
echo
echo "== what the server answers another caller"
"$quorctl" call GetDefaultAudioLanguage
"$quorctl" call GetCommand
echo
echo "== the player stops (Ctrl-C); the server ends by itself"
kill -INT "$player"
wait "$player" || true
for _ in $(seq 50); do
    server_running || break
    sleep 0.1
done
if server_running; then
    echo "the server is still running" >&2
    exit 1
fi
echo "quorsm has ended."
