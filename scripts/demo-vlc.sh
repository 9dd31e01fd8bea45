#!/usr/bin/env bash
# VLC plays a DVD with a menu through the settings manager, as a person meets it.
#
#   scripts/demo-vlc.sh [BUILD_DIR]
#
# Installs the build into a staging prefix (BUILD_DIR/stage), registers
# quorsm there in a private registry, makes a DVD with ffmpeg, spumux and
# dvdauthor (a menu with the buttons "Title 1" and "Title 2", a title of 20 s
# and one of 40 s; the tests' disc, longer) and plays its ISO image in VLC with
# the control module (`--extraintf=quor`): the module's activation starts the
# server, the disc's titles become the tray's menus and the navigator comes
# up. Then:
#
# - without a display (a server, CI): on a private X display with a system
#   tray and a private session bus, it presses DOWN and OK on the navigator,
#   which VLC's menu follows into title 2, then chooses title 1 and its second
#   chapter in the tray menu, asks VLC through its remote control (oldrc, on a
#   socket of the demonstration) what it plays after each step, saves a
#   screenshot of each step under BUILD_DIR/demo-vlc/screenshots, quits VLC
#   and watches the server end;
# - on a desktop: it uses the desktop's display and session bus, so the icon
#   is in your own tray, and runs until you close VLC.
#
# VLC runs with a home of the demonstration's (its vlcrc and caches stay
# there). The `vlc` program refuses to run as root; as root (CI) the
# demonstration starts VLC through the tests' libvlc player, which runs VLC's
# Qt interface as `vlc` does (see tests/support/vlc/README.md).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build/default}" && pwd)
demo="$build/demo-vlc"
shots="$demo/screenshots"
stage="$build/stage"

source "$source_dir/scripts/demo-lib.sh"
on_private_display "$demo" "$0" "$build"
private=false
[[ "${QUOR_DEMO_DISPLAY:-}" == private ]] && private=true

mkdir -p "$demo"
rm -rf "$shots"
mkdir -p "$shots"
export QUOR_REGISTRY="$demo/registry.sqlite3"
# The machine's registry of the demonstration is its own too, so that even
# run as root it leaves the real one (/var/lib/quor) alone.
export QUOR_MACHINE_REGISTRY="$demo/machine-registry.sqlite3"
rm -f "$QUOR_REGISTRY" "$QUOR_REGISTRY"-wal "$QUOR_REGISTRY"-shm "$QUOR_MACHINE_REGISTRY" "$QUOR_MACHINE_REGISTRY"-journal

echo "== installing into $stage"
cmake --install "$build" --prefix "$stage" >"$demo/install.log"
module=$(find "$stage/lib" -path '*/vlc/plugins/control/libquor_plugin.so' | head -1)
[[ -n "$module" ]] || { echo "the VLC module is not built (libvlccore-dev missing?)" >&2; exit 1; }
echo "== quorsm /register (registry: $QUOR_REGISTRY)"
"$stage/bin/quorsm" /register

echo "== making a DVD with ffmpeg, spumux, dvdauthor and genisoimage"
{ read -r _folder && read -r disc; } < <("$build/tests/support/quor-make-test-disc" "$demo" 20 40)
[[ -f "$disc" ]] || { echo "the disc could not be made" >&2; exit 1; }
echo "   $disc"
echo

vlc_home="$demo/vlc-home"
mkdir -p "$vlc_home/config" "$vlc_home/cache" "$vlc_home/data" "$vlc_home/runtime"
chmod 700 "$vlc_home/runtime"
rc="$demo/vlc.rc"
vlc_program=(vlc)
if ((EUID == 0)) || ! command -v vlc >/dev/null; then
    vlc_program=("$build/tests/support/vlc/quor-test-vlc")
fi

vlc_rc() { # an oldrc command: its answer, without oldrc's status lines
    printf '%s\n' "$1" | socat -t 1 - "UNIX-CONNECT:$rc" 2>/dev/null |
        sed -e 's/\r$//' -e 's/^> //' -e '/^status change:/d' -e '/^$/d'
}
plays() {
    echo "   VLC: $(vlc_rc title | head -1 | sed 's/\.$//'), $(vlc_rc chapter | head -1 | sed -e 's/Currently playing //' -e 's/\.$//')"
}

close_alert() { # its close glyph, when the alert shows
    local alert X Y WIDTH HEIGHT SCREEN WINDOW
    alert=$(xdotool search --onlyvisible --name '^Quor Alert$' | head -1) || return 0
    eval "$(xdotool getwindowgeometry --shell "$alert")"
    click_at "$alert" $((WIDTH - 10)) 12
}

tray=
if $private; then
    tray=$(start_tray "$demo/trayer.log")
    sleep 0.5
fi

echo "== ${vlc_program[0]##*/} -I qt --extraintf=quor:oldrc dvd://$disc (VLC_PLUGIN_PATH=${module%/*})"
rm -f "$rc"
# On the private display there is no sound server, and the runtime folder is
# the demonstration's too; on a desktop the user's holds the sound server's
# and the display's sockets.
private_run=()
$private && private_run=(XDG_RUNTIME_DIR="$vlc_home/runtime")
audio=()
$private && audio=(--aout=dummy)
env HOME="$vlc_home" XDG_CONFIG_HOME="$vlc_home/config" XDG_CACHE_HOME="$vlc_home/cache" \
    XDG_DATA_HOME="$vlc_home/data" "${private_run[@]}" VLC_PLUGIN_PATH="${module%/*}" \
    "${vlc_program[@]}" -I qt --extraintf=quor:oldrc --rc-unix="$rc" --rc-fake-tty --no-qt-privacy-ask \
    --zoom=0.7 --no-video-title-show "${audio[@]}" "dvd://$disc" >"$demo/vlc.log" 2>&1 &
player=$!
for _ in $(seq 100); do
    server_running && [[ -S "$rc" ]] && vlc_rc title | grep -q 'title 0/3' && break
    sleep 0.1
done
server_running && echo "quorsm runs: the module's activation started it."

stop_player() {
    if kill -0 "$player" 2>/dev/null; then
        vlc_rc quit >/dev/null || kill "$player"
    fi
    wait "$player" 2>/dev/null || true
    [[ -n "$tray" ]] && kill "$tray" 2>/dev/null || true
    if ! server_ended; then
        echo "the server is still running" >&2
        return 1
    fi
    echo "quorsm has ended by itself."
}

if ! $private; then
    echo "quorsm's icon is in your tray and the navigator steers the disc's menu."
    echo "Close VLC to end."
    trap 'stop_player; exit' INT TERM
    wait "$player" || true
    stop_player
    exit
fi

# --- the person at the screen --------------------------------------------------

echo "== what the person sees and does"
sleep 2
# With no window manager the last window shown is on top: VLC's goes to the
# right, clear of the navigator.
vlc_window=$(xdotool search --onlyvisible --name 'VLC media player$' | head -1)
xdotool windowmove "$vlc_window" 380 10
sleep 0.5
plays
echo "-- the disc has menus: the navigator comes up and the alert says what the movie offers"
shot vlc-menu-and-navigator

echo "-- the alert's close glyph puts it away"
window_named "Quor Alert" >/dev/null
close_alert

echo "-- the navigator: DOWN, then OK; VLC's menu plays the second button's title"
navigator=$(window_named "Quor Menu Navigator")
click_at "$navigator" 42 67
click_at "$navigator" 42 42
sleep 2
plays
shot vlc-title-2-from-the-menu

echo "-- (the module reported the new title's contents: the alert again, put away)"
close_alert

echo "-- the tray icon opens the menu; Menus, the first title"
tray_icon
# The first key reaches the banner, the next ones the entries that can be
# chosen (the navigator's, Audio Tracks, Menus); a submenu opens on its
# first entry.
keys Down Down Down Down Right
shot tray-menus
keys Return
sleep 2
plays
close_alert

echo "-- Chapters, the second chapter of title 1"
tray_icon
keys Down Down Down Down Down Right Down
shot tray-chapters
keys Return
sleep 1.5
plays
close_alert
shot vlc-after-the-choices

echo
echo "== what the module wrote in VLC's log"
grep 'quor interface' "$demo/vlc.log" || echo "(nothing: every call succeeded)"
echo
echo "== VLC quits; the server ends by itself"
stop_player
echo
echo "Screenshots: $shots"
