#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and the demonstration
# need and that this machine lacks. Idempotent: with everything present it only
# asks dpkg and ends within a second or two.
#
#   bootstrap.sh          what the two main commands need
#   bootstrap.sh fuzz     and clang with libFuzzer for scripts/fuzz-metadata.sh and fuzz-mpv-text.sh
set -euo pipefail

packages=(
    # native build of the settings manager
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    libgl-dev libvulkan-dev libsqlite3-dev sqlite3
    googletest libgtest-dev libbenchmark-dev
    # private session buses and plain D-Bus clients for the tests
    dbus dbus-bin libglib2.0-bin
    # the player bridge: mpv loads it; sd-bus is its D-Bus; libdvdread lists a
    # DVD's titles; ffmpeg and dvdauthor make the test movies and discs
    libmpv-dev libsystemd-dev libdvdread-dev mpv ffmpeg dvdauthor
    # VLC and its module: the plug-in headers, libvlc for the tests' VLC
    # player; genisoimage (with dvdauthor's spumux) makes the menu disc, whose
    # button labels are drawn in DejaVu
    vlc libvlc-dev libvlccore-dev genisoimage fonts-dejavu-core
    # windows on a display nobody sees, and the demonstration's tray, mouse and screenshots
    xvfb xauth trayer xdotool imagemagick
    # a window manager for the windows to be tried under, and xprop to read what it makes of them
    openbox x11-utils
    # the mpv demonstration asks mpv what it plays through its IPC socket
    socat
    # the Debian package and its test; the desktop files' validators, the
    # manual pages' source format and man to render them
    dpkg-dev file lintian desktop-file-utils appstream scdoc man-db
    # Celluloid's settings schema, over which the package test reads the
    # player's default options that the package gives it
    celluloid
    # the Windows programs: cross compilers, Wine to run them, the installer compiler
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine64 nsis fonts-nanum fonts-ipafont-gothic
)
if [[ "${1:-}" == "fuzz" ]]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != "installed" ]]; then
        missing+=("$p")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "bootstrap: installing ${missing[*]}"
sudo=()
if ((EUID != 0)); then
    command -v sudo >/dev/null || { echo "bootstrap: run as root or install sudo" >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
