#!/usr/bin/env bash
# Builds the Debian package of a build folder, checks it with lintian (every
# error, warning and pedantic remark fails, except the overrides the package
# carries, each justified in packaging/debian/lintian-overrides), unpacks it
# into a scratch root (dpkg -x, no installation) and tries it there: the
# layout, the desktop files, the package's fields, mpv loading the plug-in
# from the system's scripts folder with no step of the user's (in a mount
# namespace that puts the scratch root's /etc/mpv and /usr/lib in their
# places) and Celluloid's default options, VLC finding the VLC module in its
# system module folder (the same way, through the tests' libvlc player), registration with
# `quorsm /register` in a private registry, and a movie played by
# `quorctl play` on a private session bus, which activates the unpacked
# server and sees it end when the player stops; then the maintainer scripts
# register for the machine, a user's own registration wins over it, and removal
# takes the machine's away.
#
#   scripts/package-test.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: package-test.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)

if [[ -z "${QUOR_PACKAGE_TEST_ON_PRIVATE_BUS:-}" ]]; then
    export QUOR_PACKAGE_TEST_ON_PRIVATE_BUS=1
    # A bus of its own that reads no service folder of the machine: with the
    # package installed, its service file would start /usr/bin/quorsm.
    bus_dir="$build/package-test-bus"
    mkdir -p "$bus_dir/services"
    cat >"$bus_dir/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <servicedir>$bus_dir/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    exec dbus-run-session --config-file="$bus_dir/bus.conf" -- "$0" "$build"
fi

fail() {
    echo "package test: $*" >&2
    exit 1
}

rm -rf "$build/package"
(cd "$build" && cpack -G DEB >"$build/package.log" 2>&1) || { cat "$build/package.log" >&2; fail "cpack failed"; }
deb=$(ls "$build"/package/quor_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Depends Recommends

lintian_log=$build/package-lintian.log
status=0
lintian --pedantic --fail-on error,warning,pedantic "$deb" >"$lintian_log" 2>&1 || status=$?
# Run as root (as in a container), lintian says so; that line is no finding.
sed -i '/^running with root privileges is not recommended!$/d' "$lintian_log"
if ((status != 0)) || [[ -s $lintian_log ]]; then
    cat "$lintian_log" >&2
    fail "lintian --pedantic complains (status $status)"
fi
echo "lintian --pedantic: clean"

description=$(dpkg-deb --field "$deb" Description)
[[ ${description,,} != quor* ]] || fail "the description starts with the package name"
[[ $description != *";"* ]] || fail "the description has a stray ';'"
depends=$(dpkg-deb --field "$deb" Depends)
for dependency in xdg-utils "default-dbus-session-bus | dbus-session-bus" vlc-plugin-abi-3-0-0f; do
    [[ $depends == *"$dependency"* ]] || fail "Depends lacks $dependency: $depends"
done
recommends=$(dpkg-deb --field "$deb" Recommends)
for recommended in mpv qt6-wayland; do
    [[ $recommends == *"$recommended"* ]] || fail "$recommended is not recommended: $recommends"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
for file in usr/bin/quorsm usr/bin/quorctl usr/bin/quorreg usr/share/quor/quorsm.tlb usr/lib/quor/mpv/quor.so \
    usr/share/quor/qsm_ko.qm usr/share/quor/qsm_ja.qm usr/share/quor/qsm_de.qm \
    usr/share/quor/windows/adecconf.exe usr/share/quor/windows/nsis-plugins/x86-ansi/datefmt.dll \
    usr/share/quor/windows/nsis-plugins/x86-unicode/datefmt.dll \
    usr/share/quor/windows/nsis-plugins/amd64-unicode/datefmt.dll \
    usr/share/applications/com.kestrune.Quor.desktop usr/share/metainfo/com.kestrune.Quor.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/com.kestrune.Quor.png usr/share/icons/hicolor/32x32/apps/com.kestrune.Quor.png \
    usr/share/icons/hicolor/48x48/apps/com.kestrune.Quor.png \
    usr/share/dbus-1/services/com.kestrune.Quor.CLSID_A0717E52_8AC8_4dd9_8682_0B76775125E6.service \
    usr/share/man/man1/quorsm.1.gz usr/share/man/man1/quorctl.1.gz usr/share/man/man1/quorreg.1.gz \
    usr/share/bash-completion/completions/quorsm \
    usr/share/bash-completion/completions/quorctl usr/share/bash-completion/completions/quorreg \
    usr/share/glib-2.0/schemas/50_quor-celluloid.gschema.override \
    usr/share/doc/quor/copyright usr/share/doc/quor/changelog.Debian.gz \
    "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/vlc/plugins/control/libquor_plugin.so"; do
    [[ -f "$root/$file" ]] || fail "$file is missing from the package"
done
objdump -f "$root/usr/share/quor/windows/adecconf.exe" | grep -q 'pei-i386' || fail "adecconf.exe is not the 32-bit build"
# The Windows programs are release builds: no DWARF sections travel along.
for program in usr/share/quor/windows/adecconf.exe usr/share/quor/windows/nsis-plugins/*/datefmt.dll; do
    if objdump -h "$root"/$program | grep -q '\.debug_'; then
        fail "$program carries debug information"
    fi
done
grep -qx 'Exec=/usr/bin/quorsm' "$root/usr/share/dbus-1/services/com.kestrune.Quor.CLSID_A0717E52_8AC8_4dd9_8682_0B76775125E6.service" ||
    fail "the D-Bus service file does not start /usr/bin/quorsm"
for page in quorsm quorctl quorreg; do
    man -l "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^EXIT STATUS" || fail "$page(1) does not render"
done

# The mpv plug-in is every user's, as Debian's mpv plug-in packages make
# theirs: the object under /usr/lib and a link to it in mpv's system scripts
# folder, nothing in /usr/share.
plugin_link="$root/etc/mpv/scripts/quor.so"
[[ -L $plugin_link && $(readlink "$plugin_link") == /usr/lib/quor/mpv/quor.so ]] ||
    fail "/etc/mpv/scripts/quor.so is not a link to /usr/lib/quor/mpv/quor.so"
[[ ! -e $root/usr/share/quor/mpv ]] || fail "the package still has usr/share/quor/mpv"

# Celluloid reads no mpv scripts folder; the package's GSettings override
# makes the plug-in the default of its mpv options. Where Celluloid is
# installed, its schema compiled with the override shows that default.
celluloid_override="$root/usr/share/glib-2.0/schemas/50_quor-celluloid.gschema.override"
grep -qx "mpv-options='--scripts=/usr/lib/quor/mpv/quor.so'" "$celluloid_override" ||
    fail "the package does not give Celluloid the plug-in"
celluloid_schema=/usr/share/glib-2.0/schemas/io.github.celluloid_player.Celluloid.gschema.xml
if [[ -f $celluloid_schema ]]; then
    mkdir -p "$root/schemas"
    cp "$celluloid_schema" "$celluloid_override" "$root/schemas/"
    glib-compile-schemas --strict "$root/schemas" || fail "glib-compile-schemas refuses the override"
    celluloid_options=$(GSETTINGS_SCHEMA_DIR="$root/schemas" GSETTINGS_BACKEND=memory \
        gsettings get io.github.celluloid-player.Celluloid mpv-options)
    [[ $celluloid_options == "'--scripts=/usr/lib/quor/mpv/quor.so'" ]] ||
        fail "Celluloid's mpv options default to $celluloid_options"
    echo "celluloid: its mpv options load the plug-in"
else
    echo "celluloid: not installed, its default options are not shown"
fi

# mpv loads it with no step of the user's. In a mount namespace of its own
# the scratch root's /etc/mpv stands in for the machine's and its /usr/lib is
# laid over the machine's, where the package puts them; mpv runs with its
# default configuration folders, a user's of them empty, and no --script.
# With no registration in this run's registries the plug-in says in mpv's
# output that the settings manager is not available: it was loaded and ran.
if command -v mpv >/dev/null; then
    ffmpeg -loglevel error -nostdin -f lavfi -i testsrc=duration=1:size=64x48:rate=10 "$root/movie.mkv" ||
        fail "ffmpeg could not make a movie"
    mkdir -p "$root/home"
    as_root=()
    ((EUID == 0)) || as_root=(--map-root-user)
    mpv_log="$root/mpv.log"
    if ! unshare --mount "${as_root[@]}" bash -c '
        set -euo pipefail
        root=$1
        mount --bind "$root/etc/mpv" /etc/mpv
        mount -t overlay overlay -o "lowerdir=$root/usr/lib:/usr/lib" /usr/lib
        HOME=$root/home XDG_CONFIG_HOME=$root/home/.config QUOR_REGISTRY=$root/mpv-registry.sqlite3 \
            QUOR_MACHINE_REGISTRY=$root/mpv-machine-registry.sqlite3 \
            mpv --vo=null --ao=null "$root/movie.mkv"
    ' bash "$root" >"$mpv_log" 2>&1; then
        cat "$mpv_log" >&2
        fail "mpv could not be run in a mount namespace with the scratch root's /etc/mpv and /usr/lib"
    fi
    grep -q '^\[quor\] settings manager not available' "$mpv_log" ||
        { cat "$mpv_log" >&2; fail "mpv did not load the plug-in from /etc/mpv/scripts"; }
    echo "mpv: loads /etc/mpv/scripts/quor.so by itself"
else
    echo "mpv: not installed, its loading of the plug-in is not shown"
fi

# VLC finds the module in its own module folder, where the package puts it,
# with no VLC_PLUGIN_PATH and no cache step (libvlc-bin's dpkg trigger
# regenerates the cache on installation; a module the cache lacks is loaded
# anyway). VLC 3.0 reads no system-wide options, so the module is asked for
# on the command line, as a user's vlcrc or VLC's preferences ask for it.
# The `vlc` program refuses to run as root; the tests' libvlc player runs VLC
# as it does. With no registration the module says in VLC's log that the
# settings manager is not available: it was loaded and ran.
test_vlc="$build/tests/support/vlc/quor-test-vlc"
if [[ -x $test_vlc ]]; then
    [[ -f $root/movie.mkv ]] || ffmpeg -loglevel error -nostdin -f lavfi -i testsrc=duration=1:size=64x48:rate=10 \
        "$root/movie.mkv" || fail "ffmpeg could not make a movie"
    mkdir -p "$root/home"
    as_root=()
    ((EUID == 0)) || as_root=(--map-root-user)
    vlc_log="$root/vlc.log"
    if ! unshare --mount "${as_root[@]}" bash -c '
        set -euo pipefail
        root=$1
        mount -t overlay overlay -o "lowerdir=$root/usr/lib:/usr/lib" /usr/lib
        env -u VLC_PLUGIN_PATH HOME=$root/home XDG_CONFIG_HOME=$root/home/.config XDG_CACHE_HOME=$root/home/.cache \
            QUOR_REGISTRY=$root/vlc-registry.sqlite3 QUOR_MACHINE_REGISTRY=$root/vlc-machine-registry.sqlite3 \
            "$2" -I dummy --extraintf=quor --vout=dummy --aout=dummy "$root/movie.mkv" vlc://quit
    ' bash "$root" "$test_vlc" >"$vlc_log" 2>&1; then
        cat "$vlc_log" >&2
        fail "VLC could not be run in a mount namespace with the scratch root's /usr/lib"
    fi
    grep -q 'quor interface error: settings manager not available' "$vlc_log" ||
        { cat "$vlc_log" >&2; fail "VLC did not load the module from its module folder"; }
    echo "vlc: loads the module from its module folder"
else
    echo "vlc: the tests' VLC player is not built, VLC's loading of the module is not shown"
fi

# Never the real machine registry, also when run by hand as root.
export QUOR_MACHINE_REGISTRY="$root/first-machine/registry.sqlite3"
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

# The maintainer scripts, run as dpkg runs them, on a machine registry of the
# scratch root: after the installation's registration a user whose own
# registry is empty activates the server; after removal, nobody can.
dpkg-deb -e "$deb" "$root/DEBIAN"
export QUOR_MACHINE_REGISTRY="$root/var/lib/quor/registry.sqlite3"
export QUOR_REGISTRY="$root/empty-user-registry.sqlite3"
PATH="$root/usr/bin:$PATH" "$root/DEBIAN/postinst" configure || fail "postinst failed"
[[ -f "$QUOR_MACHINE_REGISTRY" ]] || fail "postinst registered nothing in the machine's registry"
"$root/usr/bin/quorctl" call GetDefaultAudioLanguage >/dev/null ||
    fail "a user with an empty registry cannot activate the machine's registration"
for _ in $(seq 50); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$server" | grep -q false && break
    sleep 0.1
done

# A user's own registration wins over the machine's: his LocalServer32 names a
# starter of his own, which leaves a mark and runs the unpacked server.
user_server="$root/home-bin/quorsm-of-the-user"
mkdir -p "$(dirname "$user_server")"
printf '#!/bin/sh\ntouch "%s"\nexec "%s" "$@"\n' "$root/user-server-started" "$root/usr/bin/quorsm" >"$user_server"
chmod 755 "$user_server"
user_class='HKCU\Software\Classes\CLSID\{A0717E52-8AC8-4dd9-8682-0B76775125E6}\LocalServer32'
"$root/usr/bin/quorreg" add "$user_class" /ve /d "$user_server" /f >/dev/null || fail "quorreg could not add the user's registration"
"$root/usr/bin/quorctl" call GetDefaultAudioLanguage >/dev/null || fail "the user's own registration does not activate"
[[ -f "$root/user-server-started" ]] || fail "activation started the machine's server, not the user's own"
for _ in $(seq 50); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$server" | grep -q false && break
    sleep 0.1
done
"$root/usr/bin/quorreg" delete "${user_class%\\LocalServer32}" /f >/dev/null || fail "quorreg could not delete the user's registration"

PATH="$root/usr/bin:$PATH" "$root/DEBIAN/prerm" remove || fail "prerm failed"
if message=$("$root/usr/bin/quorctl" call GetDefaultAudioLanguage 2>&1); then
    fail "the server can still be activated after removal"
fi
[[ $message == *"class not registered"* ]] || fail "activation after removal: $message"
echo "maintainer scripts: the machine's registration serves a user and goes on removal"
echo "package test: passed"
