# A private X desktop for end-to-end tests, to be sourced by test scripts:
#
#   . tests/e2e/lib/desktop.sh
#   desktop_start                     # Xvfb + root colour + openbox + xcompmgr; sets DISPLAY
#   desktop_fake_xdg_open             # records opened addresses in $XDG_OPEN_LOG
#   win=$(desktop_find_window_by_title "Title")
#   desktop_pixel 10 10               # prints "#RRGGBB" of that screen pixel
#   desktop_click 100 100; desktop_drag 100 100 160 140; desktop_key Escape
#   desktop_screenshot step-3         # into $ARTEFACT_DIR
#   desktop_area_colours 0 0 200 100 1x1+5+5 20x10+50+40   # several mean colours from one capture
#   desktop_expect "what" expected seen; desktop_check "what" command...; desktop_checks_passed
#   desktop_wait_for_exit "$pid" 5    # sets DESKTOP_EXIT_CODE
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
    local n dir
    # Xvfb picks a free display itself and writes its number once it accepts clients: a number
    # picked here could be taken by a desktop starting at the same moment, and this script would
    # then drive the other one's programs.
    dir=$(desktop_temp_dir) || return 1
    Xvfb -displayfd 3 -screen 0 "$DESKTOP_SIZE" -nolisten tcp -noreset 3>"$dir/display" >"$ARTEFACT_DIR/xvfb.log" 2>&1 &
    DESKTOP_PIDS+=($!)
    desktop_wait_until 10 test -s "$dir/display" || { desktop_log "Xvfb did not come up"; return 1; }
    n=$(head -n 1 "$dir/display")
    export DISPLAY=":$n"
    desktop_wait_until 10 xprop -root || { desktop_log "Xvfb did not answer on :$n"; return 1; }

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

# In sanitizer builds: libdbus, which Qt uses on a real desktop, keeps one buffer to the end, and
# the leak report would turn a clean exit into a failure.
desktop_ignore_known_leaks() {
    local dir
    dir=$(desktop_temp_dir) || return 1
    echo "leak:libdbus-1.so" >"$dir/lsan.supp"
    export LSAN_OPTIONS="suppressions=$dir/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}

# Remembers a process started by the test, so that desktop_stop ends it too.
desktop_track_pid() { DESKTOP_PIDS+=("$1"); }

desktop_stop() {
    local i pid
    # Newest first: the program under test, then compositor, manager and server.
    for ((i = ${#DESKTOP_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${DESKTOP_PIDS[i]}
        # A killed child's status is not a failure of the clean-up, also under `set -e`.
        { kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; } || true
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

# A click as a hand makes it, the button held down for `hold` seconds (0.12 by default). With
# desktop_click the press and the release reach the program together.
desktop_click_held() {
    xdotool mousemove "$1" "$2"; sleep "$DESKTOP_PAUSE"
    xdotool mousedown 1; sleep "${3:-0.12}"
    xdotool mouseup 1; sleep "$DESKTOP_PAUSE"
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

# Client geometry of a window, frame left out: "left top width height" in root coordinates.
desktop_window_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
        END {if (w != "") print x, y, w, h}'
}

# The window's ICCCM state as xprop names it: Normal, Iconic or Withdrawn (empty when unmapped).
desktop_window_state() {
    xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'
}

# Mean colours of rectangles inside one screen area, one "#RRGGBB" a line, from a single capture
# so that all of them show the same moment:
#   desktop_area_colours LEFT TOP WIDTH HEIGHT WxH+X+Y...   (rectangles relative to the area)
desktop_area_colours() {
    local left=$1 top=$2 width=$3 height=$4 rect
    shift 4
    local parts=()
    for rect in "$@"; do parts+=("(" -clone 0 -crop "$rect" +repage -scale '1x1!' ")"); done
    import -window root -crop "${width}x${height}+${left}+${top}" miff:- 2>/dev/null |
        /usr/bin/convert miff:- +repage "${parts[@]}" -delete 0 +append -depth 8 txt:- 2>/dev/null |
        tail -n +2 | grep -o '#[0-9A-Fa-f]\{6\}'
}

# A screenshot of one screen area into $ARTEFACT_DIR: desktop_screenshot_area NAME LEFT TOP WIDTH HEIGHT
desktop_screenshot_area() {
    mkdir -p "$ARTEFACT_DIR"
    import -window root -crop "${4}x${5}+${2}+${3}" +repage "$ARTEFACT_DIR/$1.png" 2>/dev/null
}

# True when every channel of two "#RRGGBB" colours differs by at most `tolerance`.
desktop_colour_near() {
    local a=$1 b=$2 tolerance=$3 i
    [[ $a =~ ^#[0-9A-Fa-f]{6}$ && $b =~ ^#[0-9A-Fa-f]{6}$ ]] || return 1
    for i in 1 3 5; do
        local x=$((16#${a:i:2})) y=$((16#${b:i:2}))
        ((x - y <= tolerance && y - x <= tolerance)) || return 1
    done
}

# Waits up to `timeout` seconds for a child process of this shell to end and sets DESKTOP_EXIT_CODE
# to its exit code, or to "running" (and fails) when it is still alive. Call it directly, not in
# $(...): only the parent shell can collect the code. An ended child stays a zombie until it is
# waited for, so `kill -0` alone cannot tell.
desktop_wait_for_exit() {
    local pid=$1 timeout=$2
    DESKTOP_EXIT_CODE=running
    desktop_wait_until "$timeout" desktop_process_ended "$pid" || return 1
    wait "$pid" 2>/dev/null
    DESKTOP_EXIT_CODE=$?
}

desktop_process_ended() {
    [[ ! -e /proc/$1 ]] || [[ $(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) == Z ]]
}

# The wall clock in milliseconds, for measuring what the program does over time.
desktop_now_ms() {
    local micros=${EPOCHREALTIME//[!0-9]/}
    echo $((10#$micros / 1000))
}

# Thread stacks of a process that no longer answers, into $ARTEFACT_DIR/NAME.txt (when gdb is
# installed), so that a hang seen once can still be looked into.
desktop_dump_stacks() {
    command -v gdb >/dev/null 2>&1 || return 0
    timeout 60 gdb -p "$1" -batch -ex "thread apply all bt 40" >"$ARTEFACT_DIR/$2.txt" 2>&1
    desktop_log "stacks of pid $1 in $ARTEFACT_DIR/$2.txt"
}

# Checks that report what they expected and what they saw; desktop_checks_passed at the end tells
# whether all of them held.
DESKTOP_FAILURES=0

desktop_fail() {
    echo "FAIL - $*"
    DESKTOP_FAILURES=$((DESKTOP_FAILURES + 1))
}

# desktop_expect "what" EXPECTED SEEN
desktop_expect() {
    if [[ $3 == "$2" ]]; then echo "ok   - $1 ($3)"; else desktop_fail "$1: expected '$2', saw '$3'"; fi
}

# desktop_expect_colour "what" EXPECTED SEEN TOLERANCE
desktop_expect_colour() {
    if desktop_colour_near "$2" "$3" "$4"; then
        echo "ok   - $1 ($3)"
    else
        desktop_fail "$1: expected $2 (+-$4 a channel), saw '$3'"
    fi
}

# desktop_check "what" command... -- for conditions whose description already says what it saw.
desktop_check() {
    local what=$1
    shift
    if "$@"; then echo "ok   - $what"; else desktop_fail "$what"; fi
}

desktop_checks_passed() {
    echo "$DESKTOP_FAILURES failure(s)"
    ((DESKTOP_FAILURES == 0))
}
