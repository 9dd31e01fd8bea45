# shellcheck shell=bash
# Sourced by the wine-*.sh scripts: the Wine programs of this machine and the
# environment every Windows test runs in. Not executable on its own.

QUOR_WINE=${QUOR_WINE:-/usr/lib/wine/wine64}
QUOR_WINESERVER=${QUOR_WINESERVER:-/usr/lib/wine/wineserver}

# No debug channels, no offer to install Mono or Gecko; a 64-bit prefix.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64

# quor_use_prefix DIR: makes DIR (absolute) the prefix of the Wine calls that follow.
quor_use_prefix() {
    if [[ -z "$1" || "$1" != /* ]]; then
        echo "wine: the prefix must be an absolute path, not '$1'" >&2
        return 2
    fi
    export WINEPREFIX=$1
    # Used by the scripts that source this file.
    # shellcheck disable=SC2034
    QUOR_PREFIX_READY=$WINEPREFIX/.quor-prefix-ready
    # shellcheck disable=SC2034
    QUOR_PREFIX_LOG=$WINEPREFIX.log
    # The X display the prefix's programs draw on (wine-prefix.sh starts it):
    # its number, and the process id of its Xvfb.
    QUOR_PREFIX_DISPLAY=$WINEPREFIX.display
    # shellcheck disable=SC2034
    QUOR_PREFIX_XVFB_PID=$WINEPREFIX.xvfb.pid
}

# quor_use_prefix_display: makes the prefix's own X display, when it has one,
# the display of the Wine calls that follow.
quor_use_prefix_display() {
    if [[ -s "$QUOR_PREFIX_DISPLAY" ]]; then
        DISPLAY=:$(<"$QUOR_PREFIX_DISPLAY")
        export DISPLAY
    fi
}
