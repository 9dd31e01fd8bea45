#!/usr/bin/env bash
# Prepares and ends the private Wine prefix of the Windows tests.
#
#   wine-prefix.sh start PREFIX   starts an X display of the prefix's own (Xvfb),
#                                 creates PREFIX when it is not ready yet (once,
#                                 about ten seconds), then starts its wineserver
#                                 for good and Wine's services; a prepared
#                                 prefix starts within a second or two.
#   wine-prefix.sh stop PREFIX    ends the wineserver, every Wine process of
#                                 PREFIX and its display; the prefix and its
#                                 registry stay.
#
# The display takes the first free number, or QUOR_XVFB_DISPLAY (":61") when
# that is set; wine-run.sh finds it in PREFIX.display.
#
# Every Wine process started here is detached from our stdin, stdout and
# stderr (their output goes to PREFIX.log): the wineserver and the services
# outlive this script, and a pipe they inherited would keep CTest waiting.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=wine-env.sh
source "$here/wine-env.sh"

usage() {
    echo "usage: $0 start|stop PREFIX" >&2
    exit 2
}

fail() {
    echo "wine-prefix: $1" >&2
    if [[ -f "$QUOR_PREFIX_LOG" ]]; then
        echo "--- last lines of $QUOR_PREFIX_LOG:" >&2
        tail -n 20 "$QUOR_PREFIX_LOG" >&2
    fi
    exit 1
}

xvfb_running() {
    [[ -s "$QUOR_PREFIX_DISPLAY" && -s "$QUOR_PREFIX_XVFB_PID" ]] && kill -0 "$(<"$QUOR_PREFIX_XVFB_PID")" 2>/dev/null
}

# Starts the prefix's Xvfb unless it is running; Xvfb writes the display
# number to descriptor 3 once it accepts clients.
start_display() {
    if xvfb_running; then
        return
    fi
    command -v Xvfb >/dev/null || fail "Xvfb is missing (Debian package xvfb)"
    rm -f "$QUOR_PREFIX_DISPLAY" "$QUOR_PREFIX_XVFB_PID"
    local display=()
    [[ -n "${QUOR_XVFB_DISPLAY:-}" ]] && display=("$QUOR_XVFB_DISPLAY")
    Xvfb "${display[@]}" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
        3>"$QUOR_PREFIX_DISPLAY" </dev/null >>"$QUOR_PREFIX_LOG" 2>&1 9>&- &
    echo $! >"$QUOR_PREFIX_XVFB_PID"
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        xvfb_running && return
        kill -0 "$(<"$QUOR_PREFIX_XVFB_PID")" 2>/dev/null || break
        sleep 0.1
    done
    fail "Xvfb did not start a display"
}

stop_display() {
    if [[ -s "$QUOR_PREFIX_XVFB_PID" ]]; then
        kill "$(<"$QUOR_PREFIX_XVFB_PID")" 2>/dev/null || true
    fi
    rm -f "$QUOR_PREFIX_DISPLAY" "$QUOR_PREFIX_XVFB_PID"
}

start() {
    mkdir -p "$WINEPREFIX"
    # One preparation at a time for a prefix (parallel test runs share it).
    # The Wine processes must not inherit the lock: the server keeps running.
    exec 9>"$WINEPREFIX.lock"
    flock 9

    : >"$QUOR_PREFIX_LOG"
    start_display
    quor_use_prefix_display
    # A persistent server first, so that everything below attaches to it. It
    # refuses when one is already running for the prefix, which is fine.
    "$QUOR_WINESERVER" -p </dev/null >>"$QUOR_PREFIX_LOG" 2>&1 9>&- || true

    if [[ ! -f "$QUOR_PREFIX_READY" ]]; then
        echo "wine-prefix: creating $WINEPREFIX"
        "$QUOR_WINE" wineboot --init </dev/null >>"$QUOR_PREFIX_LOG" 2>&1 9>&- ||
            fail "wineboot --init failed in $WINEPREFIX"
        [[ -f "$WINEPREFIX/system.reg" || -d "$WINEPREFIX/drive_c/windows/system32" ]] ||
            fail "wineboot left no Windows directory in $WINEPREFIX"
        touch "$QUOR_PREFIX_READY"
    fi

    # Start Wine's services now, detached, rather than under the first test.
    "$QUOR_WINE" cmd /c exit </dev/null >>"$QUOR_PREFIX_LOG" 2>&1 9>&- ||
        fail "Wine cannot run a program in $WINEPREFIX"
    # The display has no window manager: Wine draws the window frames itself
    # instead of waiting up to two seconds for a manager at every window.
    "$QUOR_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
        </dev/null >>"$QUOR_PREFIX_LOG" 2>&1 9>&- || fail "cannot configure Wine's X11 driver in $WINEPREFIX"
    echo "wine-prefix: $WINEPREFIX is ready"
}

stop() {
    if [[ -d "$WINEPREFIX" ]]; then
        "$QUOR_WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    fi
    stop_display
    echo "wine-prefix: stopped the Wine processes of $WINEPREFIX"
}

(($# == 2)) || usage
quor_use_prefix "$2"
case "$1" in
start) start ;;
stop) stop ;;
*) usage ;;
esac
