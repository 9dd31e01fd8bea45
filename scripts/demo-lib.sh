# What the demonstrations share: a private display, its tray and the hands of
# the person at the screen. Sourced by scripts/demo*.sh, which set `shots`.

server=com.kestrune.Quor.CLSID_A0717E52_8AC8_4dd9_8682_0B76775125E6

# Without a display, runs the calling script again on a private X display and
# a private session bus, both gone when it ends; with one, returns.
#   on_private_display DEMO_DIR SCRIPT ARGS...
on_private_display() {
    local demo=$1
    shift
    if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" || -n "${QUOR_DEMO_DISPLAY:-}" ]]; then
        return 0
    fi
    mkdir -p "$demo"
    exec 3>"$demo/xvfb.display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$demo/xvfb.log" 2>&1 &
    local xvfb=$!
    exec 3>&-
    trap "kill $xvfb 2>/dev/null || true" EXIT
    for _ in $(seq 50); do
        [[ -s "$demo/xvfb.display" ]] && break
        sleep 0.1
    done
    export DISPLAY=":$(<"$demo/xvfb.display")"
    export QUOR_DEMO_DISPLAY=private
    local status=0
    dbus-run-session -- "$@" 2> >(grep -v 'Failed to set fd limit' >&2) || status=$?
    exit $status
}

server_running() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$server" 2>/dev/null | grep -q true
}

# Waits up to 5 s for the server to end; false when it is still running.
server_ended() {
    for _ in $(seq 50); do
        server_running || return 0
        sleep 0.1
    done
    ! server_running
}

# A system tray at the bottom right of the private display; prints its pid.
start_tray() {
    trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true \
        --transparent false --tint 0xd8d8d8 >"$1" 2>&1 &
    echo $!
}

step=0
shot() { # name [window]
    step=$((step + 1))
    local file
    file=$(printf '%s/%02d-%s.png' "$shots" "$step" "$1")
    import -window "${2:-root}" "$file"
    echo "   screenshot $(basename "$file")"
}
window_named() { # the first visible window with this exact title, waiting for it
    local id=
    for _ in $(seq 50); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [[ -n "$id" ]] && break
        sleep 0.1
    done
    [[ -n "$id" ]] || { echo "no window \"$1\"" >&2; return 1; }
    echo "$id"
}
click_at() { # window x y: a click at a point of a window
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2)) $((Y + $3)) click 1
    sleep 0.4
}
keys() {
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.15
    done
}
tray_icon() { # clicks the settings manager's icon in the tray
    local X Y WIDTH HEIGHT SCREEN WINDOW panel
    panel=$(xdotool search --onlyvisible --class trayer | tail -1)
    eval "$(xdotool getwindowgeometry --shell "$panel")"
    xdotool mousemove $((X + WIDTH - 12)) $((Y + HEIGHT / 2)) click 1
    sleep 0.6
}
