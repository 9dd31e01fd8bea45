#!/usr/bin/env bash
# Builds the Debian package of a build folder, unpacks it into a scratch root
# (dpkg -x, no installation) and tries it there: the layout, registration
# with `quorsm /register` in a private registry, and a movie played by
# `quorctl play` on a private session bus, which activates the unpacked
# server and sees it end when the player stops.
#
#   scripts/package-test.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: package-test.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)

if [[ -z "${QUOR_PACKAGE_TEST_ON_PRIVATE_BUS:-}" ]]; then
    export QUOR_PACKAGE_TEST_ON_PRIVATE_BUS=1
    exec dbus-run-session -- "$0" "$build"
fi

fail() {
    echo "package test: $*" >&2
    exit 1
}

rm -rf "$build/package"
(cd "$build" && cpack -G DEB >"$build/package.log" 2>&1) || { cat "$build/package.log" >&2; fail "cpack failed"; }
deb=$(ls "$build"/package/quor_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Depends

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
for file in usr/bin/quorsm usr/bin/quorctl usr/bin/quorreg usr/share/quor/quorsm.tlb \
    usr/share/quor/qsm_ko.qm usr/share/quor/qsm_ja.qm usr/share/quor/qsm_de.qm \
    usr/share/quor/windows/adecconf.exe usr/share/quor/windows/nsis-plugins/x86-ansi/datefmt.dll \
    usr/share/quor/windows/nsis-plugins/x86-unicode/datefmt.dll \
    usr/share/quor/windows/nsis-plugins/amd64-unicode/datefmt.dll; do
    [[ -f "$root/$file" ]] || fail "$file is missing from the package"
done
objdump -f "$root/usr/share/quor/windows/adecconf.exe" | grep -q 'pei-i386' || fail "adecconf.exe is not the 32-bit build"

export QUOR_REGISTRY="$root/registry.sqlite3"
export QT_QPA_PLATFORM=offscreen
unset QUOR_SYSTEM_DIR
"$root/usr/bin/quorsm" /register || fail "quorsm /register failed"
server_path=$("$root/usr/bin/quorreg" query 'HKCR\CLSID\{A0717E52-8AC8-4dd9-8682-0B76775125E6}\LocalServer32' /ve)
grep -qF "$root/usr/bin/quorsm" <<<"$server_path" || fail "LocalServer32 does not name the unpacked quorsm: $server_path"

log="$root/player.log"
"$root/usr/bin/quorctl" play "$source_dir/client/examples/movie.json" >"$log" 2>&1 &
player=$!
for _ in $(seq 100); do
    grep -q '^ready' "$log" && break
    sleep 0.1
done
grep -q '^ready' "$log" || { cat "$log" >&2; fail "the player did not get ready"; }
server=com.kestrune.Quor.CLSID_A0717E52_8AC8_4dd9_8682_0B76775125E6
pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID "$server" | sed -E 's/.*uint32 ([0-9]+).*/\1/')
[[ "$(readlink "/proc/$pid/exe")" == "$root/usr/bin/quorsm" ]] || fail "the server running is not the unpacked quorsm"
"$root/usr/bin/quorctl" call GetDefaultAudioLanguage
kill -INT "$player"
wait "$player" || true
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the server did not end after the player"
echo "package test: passed"
