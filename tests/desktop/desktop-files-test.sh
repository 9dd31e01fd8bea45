#!/usr/bin/env bash
# The desktop files of an installation: installs the build into a scratch
# prefix and checks the menu entry and the metainfo with their validators, the
# icons, the manual pages as man renders them, and the D-Bus service file,
# through which a plain D-Bus client on a private bus that reads the prefix's
# service folder starts the installed quorsm.
#
#   desktop-files-test.sh BUILD_DIR PROJECT_VERSION
set -euo pipefail
build=${1:?usage: desktop-files-test.sh BUILD_DIR PROJECT_VERSION}
version=${2:?usage: desktop-files-test.sh BUILD_DIR PROJECT_VERSION}

fail() {
    echo "desktop files: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log" >&2; fail "install failed"; }

app=com.kestrune.Quor
bus_name=com.kestrune.Quor.CLSID_A0717E52_8AC8_4dd9_8682_0B76775125E6
share=$prefix/share

# The menu entry and the metainfo, as the validators see them; hints and
# pedantic remarks of the validators count as failures too.
desktop_file=$share/applications/$app.desktop
metainfo=$share/metainfo/$app.metainfo.xml
desktop-file-validate "$desktop_file" >"$scratch/validate.log" 2>&1 || true
[[ ! -s $scratch/validate.log ]] || { cat "$scratch/validate.log" >&2; fail "desktop-file-validate complains"; }
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
grep -qx "Exec=quorsm --preferences" "$desktop_file" || fail "the menu entry does not open the preferences of quorsm"
grep -qx "Icon=$app" "$desktop_file" || fail "the menu entry names another icon"
grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch the menu entry"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[[ $newest == "$version" ]] || fail "the metainfo's newest release is $newest, the project is $version"

# The icon in each size, drawn from the tray artwork.
for size in 16 32 48; do
    icon=$share/icons/hicolor/${size}x$size/apps/$app.png
    [[ -f $icon ]] || fail "no ${size}x$size icon"
    [[ $(identify -format '%m %wx%h' "$icon") == "PNG ${size}x$size" ]] || fail "$icon is not a ${size}x$size PNG"
    # The artwork's transparent border stays transparent.
    [[ $(convert "$icon" -format '%[fx:p{0,0}.a]' info:) == 0 ]] || fail "$icon has an opaque corner"
done

# The manual pages: each renders, with its name and the sections every page has.
for page in quorsm quorctl quorreg; do
    manual=$share/man/man1/$page.1.gz
    [[ -f $manual ]] || fail "no manual page $page(1)"
    MANWIDTH=80 man --warnings -l "$manual" >"$scratch/$page.txt" 2>"$scratch/$page.err" || fail "man cannot render $page(1)"
    [[ ! -s $scratch/$page.err ]] || { cat "$scratch/$page.err" >&2; fail "man warns about $page(1)"; }
    grep -q "^NAME" "$scratch/$page.txt" && grep -q "^ *$page - " "$scratch/$page.txt" || fail "$page(1) has no NAME line"
    for section in SYNOPSIS DESCRIPTION ENVIRONMENT FILES "EXIT STATUS"; do
        grep -qx "$section" "$scratch/$page.txt" || fail "$page(1) has no $section section"
    done
done
grep -q -- "--version" "$scratch/quorsm.txt" || fail "quorsm(1) does not say what --version does"

# The bash completions, where bash-completion looks for them.
for program in quorsm quorctl quorreg; do
    [[ -f $share/bash-completion/completions/$program ]] || fail "no bash completion for $program"
done

# The service file names the quorsm of this prefix, and starts it.
service=$share/dbus-1/services/$bus_name.service
[[ -f $service ]] || fail "no D-Bus service file"
grep -qx "Name=$bus_name" "$service" || fail "the service file names another bus name"
grep -qx "Exec=$prefix/bin/quorsm" "$service" || { cat "$service" >&2; fail "the service file does not start $prefix/bin/quorsm"; }

cat >"$scratch/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$scratch</listen>
  <servicedir>$share/dbus-1/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
# No registration anywhere: the registries of this run are empty, so only the
# bus's service file can start the server. The machine's registry is a scratch
# one too, so that a run as root leaves the real one alone.
export QUOR_REGISTRY=$scratch/registry.sqlite3 QUOR_MACHINE_REGISTRY=$scratch/machine-registry.sqlite3
export QT_QPA_PLATFORM=offscreen
unset QUOR_SYSTEM_DIR
dbus-run-session --config-file="$scratch/bus.conf" -- bash -c '
    set -euo pipefail
    bus_name=$1 quorsm=$2
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.ListActivatableNames | grep -q "'\''$bus_name'\''" ||
        { echo "desktop files: the bus does not know the service" >&2; exit 1; }
    # Any call starts the server; a ping leaves it nothing to hold.
    gdbus call --session --dest "$bus_name" --object-path /ClassFactory \
        --method org.freedesktop.DBus.Peer.Ping >/dev/null ||
        { echo "desktop files: the call did not start the server" >&2; exit 1; }
    pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID "$bus_name" | sed -E "s/.*uint32 ([0-9]+).*/\1/")
    [[ $(readlink "/proc/$pid/exe") == "$quorsm" ]] ||
        { echo "desktop files: the server is not $quorsm" >&2; exit 1; }
    # A lock taken by a client that then leaves: the server ends with it.
    gdbus call --session --dest "$bus_name" --object-path /ClassFactory \
        --method com.kestrune.Quor.ClassFactory.LockServer true >/dev/null
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || exit 0
        sleep 0.1
    done
    echo "desktop files: the server did not end after its last client" >&2
    exit 1
' bash "$bus_name" "$prefix/bin/quorsm" || fail "activation through the service file failed"
echo "desktop files: passed"
