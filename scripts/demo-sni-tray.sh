#!/usr/bin/env bash
# The tray menu on a panel that speaks StatusNotifierItem: Debian's lxqt-panel
# with its status notifier on a private X display and session bus, the sample
# movie played by quorctl, a right click on the settings manager's item. The
# panel draws the menu the settings manager exports over D-Bus; the screenshot
# of it goes to BUILD_DIR/demo-sni/sni-tray-menu.png (docs/sni-tray-menu.png is
# one of them). Then a left click, which pops the settings manager's own menu
# up at the pointer (sni-tray-left-click.png).
#
#   scripts/demo-sni-tray.sh [BUILD_DIR]
#
# Needs lxqt-panel (apt-get install --no-install-recommends lxqt-panel), which
# the rest of the project does not.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build/default}" && pwd)
demo="$build/demo-sni"
shots="$demo"

command -v lxqt-panel >/dev/null || { echo "lxqt-panel is not installed" >&2; exit 1; }
source "$source_dir/scripts/demo-lib.sh"
on_private_display "$demo" "$0" "$build"

mkdir -p "$demo"
export QUOR_REGISTRY="$demo/registry.sqlite3"
export QUOR_MACHINE_REGISTRY="$demo/machine-registry.sqlite3"
rm -f "$QUOR_REGISTRY"* "$QUOR_MACHINE_REGISTRY"*
# The panel's settings: one panel at the bottom with the status notifier only.
export XDG_CONFIG_HOME="$demo/config"
mkdir -p "$XDG_CONFIG_HOME/lxqt"
cat >"$XDG_CONFIG_HOME/lxqt/panel.conf" <<'EOF'
[General]
__userfile__=true
panels=panel1

[panel1]
plugins=statusnotifier
position=Bottom
alignment=1
panelSize=32
iconSize=22
width=100
width-percent=true
desktop=0

[statusnotifier]
type=statusnotifier
alignment=Right
EOF

quorsm="$build/settings-manager/quorsm"
quorctl="$build/client/quorctl/quorctl"
movie="$source_dir/client/examples/movie.json"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT

echo "== lxqt-panel with its status notifier"
lxqt-panel >"$demo/panel.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher IsStatusNotifierHostRegistered \
        2>/dev/null | grep -q true && break
    sleep 0.1
done

echo "== quorctl plays $(basename "$movie")"
"$quorsm" /register
"$quorctl" play "$movie" >"$demo/player.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    grep -q ready "$demo/player.log" && break
    sleep 0.1
done
sleep 1

echo "== the alert closed, a right click on the item, Audio Tracks opened"
alert=$(window_named "Quor Alert")
eval "$(xdotool getwindowgeometry --shell "$alert")"
click_at "$alert" $((WIDTH - 14)) 15 # its close button
panel=$(xdotool search --onlyvisible --class lxqt-panel | head -1)
eval "$(xdotool getwindowgeometry --shell "$panel")"
# The status notifier sits at the right end of the panel, the item its only button.
xdotool mousemove $((X + WIDTH - 16)) $((Y + HEIGHT / 2)) click 3
sleep 1
keys Down Down Right # past the navigator to Audio Tracks, and into it
sleep 1
import -window root "$demo/full.png"
# The lower right corner: the menu above the panel with its open submenu.
convert "$demo/full.png" -crop 484x248+540+520 +repage "$shots/sni-tray-menu.png"
echo "   screenshot $shots/sni-tray-menu.png"

echo "== a left click on the item: the settings manager's own menu at the pointer"
xdotool key Escape Escape
sleep 0.5
xdotool mousemove $((X + WIDTH - 16)) $((Y + HEIGHT / 2)) click 1
sleep 1
import -window root "$demo/left-click.png"
convert "$demo/left-click.png" -crop 484x248+540+520 +repage "$shots/sni-tray-left-click.png"
echo "   screenshot $shots/sni-tray-left-click.png"
xdotool key Escape
