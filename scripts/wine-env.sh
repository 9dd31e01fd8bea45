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
}
