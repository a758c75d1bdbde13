# A private X desktop for end-to-end tests, to be sourced by test scripts:
#
#   . tests/e2e/lib/desktop.sh
#   desktop_start                     # Xvfb + root colour + openbox + xcompmgr; sets DISPLAY
#   desktop_fake_xdg_open             # records opened addresses in $XDG_OPEN_LOG
#   win=$(desktop_find_window_by_title "Title")
#   desktop_pixel 10 10               # prints "#RRGGBB" of that screen pixel
#   desktop_click 100 100; desktop_drag 100 100 160 140; desktop_key Escape
#   desktop_screenshot step-3         # into $ARTEFACT_DIR
#
# Everything started here is stopped by the EXIT trap that desktop_start installs; a script with
# cleanup of its own calls desktop_stop from its trap instead.

DESKTOP_SIZE=${DESKTOP_SIZE:-1280x800x24}
DESKTOP_ROOT_COLOUR=${DESKTOP_ROOT_COLOUR:-#3a6ea5}
ARTEFACT_DIR=${ARTEFACT_DIR:-$PWD/build/e2e-artefacts}
DESKTOP_PAUSE=${DESKTOP_PAUSE:-0.15}
DESKTOP_PIDS=()
DESKTOP_TEMP_DIRS=()

desktop_log() { echo "[desktop] $*" >&2; }

# True when every program the desktop needs is installed.
desktop_available() {
    local tool
    for tool in Xvfb openbox xcompmgr hsetroot xdotool xprop xwininfo import; do
        command -v "$tool" >/dev/null 2>&1 || return 1
    done
}

# Runs "$@" every 0.1 s until it succeeds or `timeout` seconds have passed.
desktop_wait_until() {
    local timeout=$1; shift
    local tries=$((timeout * 10))
    while ((tries-- > 0)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

desktop_temp_dir() {
    local dir
    dir=$(mktemp -d /tmp/desktop.XXXXXX) || return 1
    chmod 700 "$dir"
    DESKTOP_TEMP_DIRS+=("$dir")
    echo "$dir"
}

desktop_free_display() {
    local n
    for ((n = 90; n < 200; n++)); do
        if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then
            echo "$n"
            return 0
        fi
    done
    return 1
}

desktop_manager_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

desktop_start() {
    trap desktop_stop EXIT
    mkdir -p "$ARTEFACT_DIR"
    local n
    n=$(desktop_free_display) || { desktop_log "no free display number"; return 1; }
    Xvfb ":$n" -screen 0 "$DESKTOP_SIZE" -nolisten tcp -noreset >"$ARTEFACT_DIR/xvfb.log" 2>&1 &
    DESKTOP_PIDS+=($!)
    export DISPLAY=":$n"
    desktop_wait_until 10 xprop -root || { desktop_log "Xvfb did not come up on :$n"; return 1; }

    hsetroot -solid "$DESKTOP_ROOT_COLOUR" >/dev/null 2>&1

    openbox >"$ARTEFACT_DIR/openbox.log" 2>&1 &
    DESKTOP_PIDS+=($!)
    desktop_wait_until 10 desktop_manager_ready || { desktop_log "openbox did not come up"; return 1; }

    xcompmgr >"$ARTEFACT_DIR/xcompmgr.log" 2>&1 &
    DESKTOP_PIDS+=($!)
    sleep 0.3

    export QT_QPA_PLATFORM=xcb
    XDG_RUNTIME_DIR=$(desktop_temp_dir) || return 1
    export XDG_RUNTIME_DIR
    desktop_log "desktop on $DISPLAY (${DESKTOP_SIZE}, root ${DESKTOP_ROOT_COLOUR})"
}

# Remembers a process started by the test, so that desktop_stop ends it too.
desktop_track_pid() { DESKTOP_PIDS+=("$1"); }

desktop_stop() {
    local i pid
    # Newest first: the program under test, then compositor, manager and server.
    for ((i = ${#DESKTOP_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${DESKTOP_PIDS[i]}
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    DESKTOP_PIDS=()
    for i in "${DESKTOP_TEMP_DIRS[@]}"; do rm -rf -- "$i"; done
    DESKTOP_TEMP_DIRS=()
}

# A fake xdg-open first on PATH that appends its arguments, one call a line, to $XDG_OPEN_LOG.
# Must run before the program starts: Qt looks xdg-open up once and keeps the path.
desktop_fake_xdg_open() {
    local dir
    dir=$(desktop_temp_dir) || return 1
    export XDG_OPEN_LOG="$dir/xdg-open.log"
    : >"$XDG_OPEN_LOG"
    cat >"$dir/xdg-open" <<SCRIPT
#!/bin/sh
echo "\$*" >> "$XDG_OPEN_LOG"
SCRIPT
    chmod +x "$dir/xdg-open"
    export PATH="$dir:$PATH"
}

# Window ids (decimal, as xdotool prints them), waiting up to `timeout` seconds for one to appear.
desktop_find_window_by_title() {
    local title=$1 timeout=${2:-10} ids
    local tries=$((timeout * 10))
    while ((tries-- > 0)); do
        ids=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null) && [[ -n $ids ]] && { echo "$ids"; return 0; }
        sleep 0.1
    done
    return 1
}

desktop_find_window_by_pid() {
    local pid=$1 timeout=${2:-10} ids
    local tries=$((timeout * 10))
    while ((tries-- > 0)); do
        ids=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null) && [[ -n $ids ]] && { echo "$ids"; return 0; }
        sleep 0.1
    done
    return 1
}

# The colour of one screen pixel as "#RRGGBB", as the user sees it (compositor included).
desktop_pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}

desktop_screenshot() {
    mkdir -p "$ARTEFACT_DIR"
    import -window root "$ARTEFACT_DIR/$1.png" 2>/dev/null
}

# Outer geometry of a window, frame included: "left top width height".
desktop_frame_geometry() {
    xwininfo -frame -id "$1" | awk '
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
        END {print x, y, w, h}'
}

desktop_click() {
    local button=${3:-1}
    xdotool mousemove "$1" "$2"; sleep "$DESKTOP_PAUSE"
    xdotool click "$button"; sleep "$DESKTOP_PAUSE"
}

# Presses at the first point, moves in steps to the second and releases there.
desktop_drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4 steps=${5:-6} i
    xdotool mousemove "$x1" "$y1"; sleep "$DESKTOP_PAUSE"
    xdotool mousedown 1; sleep "$DESKTOP_PAUSE"
    for ((i = 1; i <= steps; i++)); do
        xdotool mousemove $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps)); sleep 0.05
    done
    sleep "$DESKTOP_PAUSE"
    xdotool mouseup 1; sleep "$DESKTOP_PAUSE"
}

desktop_key() {
    xdotool key "$@"; sleep "$DESKTOP_PAUSE"
}
