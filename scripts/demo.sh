#!/usr/bin/env bash
# The settings manager serving a simulated player, as a person meets it.
#
#   scripts/demo.sh [BUILD_DIR]
#
# Installs the build into a staging prefix (BUILD_DIR/stage), registers
# quorsm there in a private registry and lets quorctl play the sample movie
# client/examples/movie.json as a player would: the player's activation starts
# the server. Then:
#
# - without a display (a server, CI): on a private X display with a system
#   tray and a private session bus, it uses the windows as a person would —
#   the tray menu, a subtitle track, the navigator's buttons, both settings
#   dialogs, the Video Information dialog and its export — saves a screenshot
#   of each step under BUILD_DIR/demo/screenshots, prints what the player
#   received and the exported file, stops the player and watches the server
#   end by itself;
# - on a desktop: it uses the desktop's display and session bus, so the icon
#   is in your own tray, and runs until you stop the player with Ctrl-C.
#
# QUOR_DEMO_LOCALE=ja (or ko, de) records that language as the installed one
# first; on a private display the demonstration then takes a shorter walk —
# the alert and the navigator, then the settings dialog from the tray — in
# that language.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build/default}" && pwd)
demo="$build/demo"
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
# Exports of the Video Information dialog land here.
export TMPDIR="$demo/tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"

echo "== installing into $stage"
cmake --install "$build" --prefix "$stage" >"$demo/install.log"
quorsm="$stage/bin/quorsm"
quorctl="$stage/bin/quorctl"
quorreg="$stage/bin/quorreg"
movie="$source_dir/client/examples/movie.json"

echo "== quorsm /register (registry: $QUOR_REGISTRY)"
"$quorsm" /register
"$quorreg" query 'HKCR\CLSID\{A0717E52-8AC8-4dd9-8682-0B76775125E6}\LocalServer32'
locale=${QUOR_DEMO_LOCALE:-}
if [[ -n "$locale" ]]; then
    uninstall='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\{7B63B2922B174135AFC0E1377DD81EC2}'
    "$quorreg" add "$uninstall" /v Locale /t REG_SZ /d "$locale" /f
    echo "the installed language is now \"$locale\""
    # The user's locale would come first where it names a language the
    # program speaks: this run's names none, so the installed one decides.
    export LC_ALL=C.UTF-8
    unset LANGUAGE LC_MESSAGES
fi
echo

tray=
if $private; then
    tray=$(start_tray "$demo/trayer.log")
    sleep 0.5
fi

echo "== quorctl play $(basename "$movie"): the player activates the server and reports the movie"
player_log="$demo/player.log"
"$quorctl" play "$movie" >"$player_log" 2>&1 &
player=$!
for _ in $(seq 100); do
    grep -q '^ready' "$player_log" 2>/dev/null && break
    sleep 0.1
done
cat "$player_log"
echo

stop_player() {
    kill -INT "$player" 2>/dev/null || true
    wait "$player" 2>/dev/null || true
    server_ended || true
    [[ -n "$tray" ]] && kill "$tray" 2>/dev/null || true
    if server_running; then
        echo "the server is still running" >&2
        return 1
    fi
    echo "quorsm has ended by itself."
}

if ! $private; then
    echo "quorsm's icon is in your tray: click it to see the movie's tracks, menus and chapters."
    echo "Stop the player with Ctrl-C."
    trap 'echo; echo "== the player stops"; stop_player; exit' INT TERM
    wait "$player"
    exit
fi

# --- the person at the screen --------------------------------------------------

echo "== what the person sees and does"
sleep 1.2
if [[ -n "$locale" ]]; then
    shot "$locale-navigator-and-alert"
    echo "-- (the alert fades away by itself)"
    sleep 6
    echo "-- the settings dialog from the tray menu"
    tray_icon
    keys Up Return
    sleep 0.8
    shot "$locale-settings"
    keys Escape
    echo
    echo "== the player stops (Ctrl-C); the server ends by itself"
    stop_player
    echo
    echo "Screenshots: $shots"
    exit 0
fi
echo "-- the movie has menus: the navigator comes up and the alert says what the movie offers"
shot navigator-and-alert
echo "-- the alert's close glyph puts it away"
alert=$(window_named "Quor Alert")
eval "$(xdotool getwindowgeometry --shell "$alert")"
click_at "$alert" $((WIDTH - 10)) 12

echo "-- the tray icon opens the menu; Subtitle Tracks, Deutsch"
tray_icon
sleep 0.5
keys Up Up Up Up Up
shot tray-menu
keys Right Down Down
shot subtitle-tracks
keys Return
sleep 0.3

echo "-- the navigator: UP, RIGHT, then OK held down and released"
navigator=$(window_named "Quor Menu Navigator")
click_at "$navigator" 42 17
click_at "$navigator" 66 42
eval "$(xdotool getwindowgeometry --shell "$navigator")"
xdotool mousemove $((X + 42)) $((Y + 42)) mousedown 1
sleep 0.3
shot navigator-ok-pressed
xdotool mouseup 1
sleep 0.3

echo "-- Quor Toolbar Settings... from the tray menu"
tray_icon
keys Up Return
dialog=$(window_named "Quor Toolbar Configuration")
# "Default these settings when available" ticked, so that the languages and
# the subtitle mode show as the user edits them; Escape below keeps nothing.
click_at "$dialog" 45 88
shot settings-toolbar "$dialog"
click_at "$dialog" 115 24
shot settings-playback "$dialog"
keys Escape
sleep 0.3

echo "-- the player asks for the playback configuration; the user presses OK"
"$quorctl" call ShowPlaybackConfiguration >"$demo/configuration.log" 2>&1 &
call=$!
dialog=$(window_named "Quor Playback Configuration")
click_at "$dialog" 45 24
shot playback-configuration-decoder "$dialog"
keys Return
wait "$call"
cat "$demo/configuration.log"

echo "-- Video Information... from the tray menu"
tray_icon
keys Up Up Return
info=$(window_named "File information")
shot video-information-summary "$info"
click_at "$info" 150 24
shot video-information-file "$info"
click_at "$info" 273 24
shot video-information-technical "$info"
echo "-- Technical Metadata exports the details and opens them"
eval "$(xdotool getwindowgeometry --shell "$info")"
click_at "$info" $((WIDTH - 87)) $((HEIGHT - 64))
sleep 0.3

echo
echo "== the commands the player received"
grep -E '^(command|settings)' "$player_log" || true
echo
echo "== the exported technical metadata"
export_file=$(ls -t "$TMPDIR"/aax*.txt 2>/dev/null | head -1 || true)
if [[ -n "$export_file" ]]; then
    echo "($export_file)"
    tr -d '\r' <"$export_file"
else
    echo "(no export found)"
fi
echo
echo "== the player stops (Ctrl-C); the server ends by itself"
stop_player
echo
echo "Screenshots: $shots"
