#!/usr/bin/env bash
# mpv plays a movie through the settings manager, as a person meets it.
#
#   scripts/demo-mpv.sh [BUILD_DIR]
#
# Installs the build into a staging prefix (BUILD_DIR/stage), registers
# quorsm there in a private registry, makes a one-minute movie with ffmpeg
# (three audio tracks, two subtitle tracks, chapters, tags) and plays it in
# mpv with the plug-in: the plug-in's activation starts the server. Then:
#
# - without a display (a server, CI): on a private X display with a system
#   tray and a private session bus, it chooses an audio track, a subtitle
#   track and a chapter in the tray menu, asks mpv through its IPC socket what
#   it plays after each choice, raises the brightness in the playback
#   configuration that Ctrl+Shift+p opens, saves a screenshot of each step under
#   BUILD_DIR/demo-mpv/screenshots, quits mpv and watches the server end;
# - on a desktop: it uses the desktop's display and session bus, so the icon
#   is in your own tray, and runs until you close mpv.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build/default}" && pwd)
demo="$build/demo-mpv"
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
plugin="$stage/lib/quor/mpv/quor.so"
echo "== quorsm /register (registry: $QUOR_REGISTRY)"
"$stage/bin/quorsm" /register

movie="$demo/voyage.mkv"
echo "== making $(basename "$movie") with ffmpeg"
subtitles() { # language text
    for i in $(seq 0 5 55); do
        printf '%d\n00:00:%02d,000 --> 00:00:%02d,500\n%s (%d s)\n\n' $((i / 5 + 1)) "$i" $((i + 4)) "$2" "$i"
    done >"$demo/$1.srt"
}
subtitles en "The voyage begins"
subtitles de "Die Reise beginnt"
{
    echo ";FFMETADATA1"
    echo "title=The Long Voyage"
    echo "genre=Adventure"
    echo "artist=Quor demonstration"
    chapter=0
    for name in Departure "Open Sea" Storm Landfall; do
        echo "[CHAPTER]"
        echo "TIMEBASE=1/1000"
        echo "START=$((chapter * 15000))"
        echo "END=$(((chapter + 1) * 15000))"
        echo "title=$name"
        chapter=$((chapter + 1))
    done
} >"$demo/tags.txt"
ffmpeg -v error -y -f lavfi -i testsrc2=duration=60:size=640x360:rate=25 \
    -f lavfi -i sine=frequency=330:duration=60 -f lavfi -i sine=frequency=440:duration=60 \
    -f lavfi -i sine=frequency=550:duration=60 -i "$demo/en.srt" -i "$demo/de.srt" -i "$demo/tags.txt" \
    -map 0:v -map 1:a -map 2:a -map 3:a -map 4:s -map 5:s -map_metadata 6 -map_chapters 6 \
    -c:v libx264 -preset veryfast -c:a aac -c:s srt \
    -metadata:s:a:0 language=eng -metadata:s:a:0 title="English" \
    -metadata:s:a:1 language=ger -metadata:s:a:1 title="Deutsch" \
    -metadata:s:a:2 language=jpn -metadata:s:a:2 title="日本語" \
    -metadata:s:s:0 language=eng -metadata:s:s:1 language=ger "$movie"
echo

tray=
if $private; then
    tray=$(start_tray "$demo/trayer.log")
    sleep 0.5
fi

ipc="$demo/mpv.ipc"
mpv_get() { # property: its value as text, asked through mpv's IPC socket
    printf '{"command":["get_property_string","%s"]}\n' "$1" | socat -t 2 - "UNIX-CONNECT:$ipc" 2>/dev/null |
        sed -n 's/.*"data":"\([^"]*\)".*/\1/p' | head -1
}
plays() {
    echo "   mpv plays: audio track $(mpv_get aid), subtitle track $(mpv_get sid)," \
        "chapter $(($(mpv_get chapter) + 1)) of $(mpv_get chapters)"
}

echo "== mpv --script=$plugin $(basename "$movie")"
rm -f "$ipc"
mpv --no-config --script="$plugin" --input-ipc-server="$ipc" --ao=null --loop-file=inf \
    --geometry=640x360+24+24 --osd-level=1 "$movie" >"$demo/mpv.log" 2>&1 &
player=$!
for _ in $(seq 100); do
    server_running && [[ -S "$ipc" ]] && [[ -n "$(mpv_get aid)" ]] && break
    sleep 0.1
done
server_running && echo "quorsm runs: the plug-in's activation started it."

stop_player() {
    if kill -0 "$player" 2>/dev/null; then
        printf '{"command":["quit"]}\n' | socat -t 2 - "UNIX-CONNECT:$ipc" >/dev/null 2>&1 || kill "$player"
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
    echo "quorsm's icon is in your tray: its menu shows the movie's tracks and chapters and switches mpv."
    echo "Close mpv to end."
    trap 'stop_player; exit' INT TERM
    wait "$player" || true
    stop_player
    exit
fi

# --- the person at the screen --------------------------------------------------

echo "== what the person sees and does"
sleep 2
plays
shot mpv-and-tray

echo "-- the movie has several audio and subtitle tracks: the alert says so; its close glyph puts it away"
alert=$(window_named "Quor Alert")
eval "$(xdotool getwindowgeometry --shell "$alert")"
click_at "$alert" $((WIDTH - 10)) 12

echo "-- the tray icon opens the menu; Audio Tracks, Deutsch"
tray_icon
# The first key reaches the banner, the next ones the entries that can be
# chosen; a submenu opens on its first entry ("Off" for the tracks).
keys Down Down Down Right Down Down
shot tray-audio-tracks
keys Return
sleep 1
plays

echo "-- Subtitle Tracks, German"
tray_icon
keys Down Down Down Down Right Down Down
shot tray-subtitle-tracks
keys Return
sleep 1
plays

echo "-- Chapters, Storm"
tray_icon
keys Down Down Down Down Down Right Down Down
shot tray-chapters
keys Return
sleep 1.5
plays
shot mpv-after-the-choices

echo "-- Ctrl+Shift+p in mpv opens the playback configuration; Brightness up, OK"
# The key (mpv calls it Ctrl+P) goes in through mpv's input, as its own
# keypress command: on a display without a window manager mpv's window does
# not get the keyboard.
printf '{"command":["keypress","Ctrl+P"]}\n' | socat -t 2 - "UNIX-CONNECT:$ipc" >/dev/null
dialog=$(window_named "Quor Playback Configuration")
click_at "$dialog" 192 24
click_at "$dialog" 145 250
keys Page_Up Page_Up Page_Up Page_Up
shot playback-configuration "$dialog"
click_at "$dialog" 405 430
sleep 1
echo "   mpv's brightness is now $(mpv_get brightness); mpv played on meanwhile: $(mpv_get time-pos | cut -d. -f1) s"
shot mpv-brighter

echo
echo "== what the plug-in wrote in mpv's log"
grep '\[quor\]' "$demo/mpv.log" || echo "(nothing: every call succeeded)"
echo
echo "== mpv quits; the server ends by itself"
stop_player
echo
echo "Screenshots: $shots"
