# Helpers for bench/run.sh that run the program on the bench desktop (tests/e2e/lib/desktop.sh,
# sourced first) and read its figures from /proc. Sourced, not run.

PREVIEW_TITLE="效果图   需要加群"
NOTICE_TITLE="信息："

bench_log() { echo "[bench] $*" >&2; }

# Seconds since the epoch, with fractions.
bench_now() { date +%s.%N; }

# Sleeps until `seconds` have passed since the time `since` (from bench_now).
bench_sleep_until() {
    local left
    left=$(awk -v s="$1" -v n="$(bench_now)" -v d="$2" 'BEGIN { l = s + d - n; print (l > 0 ? l : 0) }')
    sleep "$left"
}

# The process's CPU time so far, user and system, in clock ticks (fields 14 and 15 of stat; the
# command name in field 2 may hold spaces, so fields are counted after its closing parenthesis).
bench_cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    stat=${stat##*) }
    awk '{ print $12 + $13 }' <<<"$stat"
}

# True while the process runs (a process that has ended but not been waited for is a zombie, which
# kill -0 would still find).
bench_running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat:0:1} != Z ]]
}

bench_ended() { ! bench_running "$1"; }

# Private memory now, in kB: "Private_Dirty Anonymous". Clean file pages are left out: they stay
# in the page cache whatever the program does.
bench_private_memory_kb() {
    awk '/^Private_Dirty:/ { d = $2 } /^Anonymous:/ { a = $2 } END { print d, a }' "/proc/$1/smaps_rollup"
}

# Peak resident set so far, in kB.
bench_peak_rss_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

bench_window_gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# Presses `key` until the window titled `title` has gone (a key pressed before the window has the
# focus would be lost), at most five times.
bench_close_with_key() {
    local title=$1 key=$2 try
    for try in 1 2 3 4 5; do
        sleep 0.3
        xdotool key "$key"
        desktop_wait_until 2 bench_window_gone "$title" && return 0
    done
    return 1
}

# The main window: the program's visible window of the main window's size.
bench_main_window() {
    local pid=$1 id
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        if xdotool getwindowgeometry "$id" 2>/dev/null | grep -q 'Geometry: 557x372'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Starts "$@" in the background on the bench desktop and takes it past the second window (Esc)
# and the update notice (Enter) to its main window. Sets BENCH_PID and BENCH_STARTED.
bench_start_past_preview() {
    BENCH_STARTED=$(bench_now)
    "$@" >>"$BENCH_TMP/program.log" 2>&1 &
    BENCH_PID=$!
    desktop_track_pid "$BENCH_PID"
    desktop_find_window_by_title "$PREVIEW_TITLE" 20 >/dev/null || { bench_log "no second window"; return 1; }
    bench_close_with_key "$PREVIEW_TITLE" Escape || { bench_log "Esc did not close the second window"; return 1; }
    desktop_find_window_by_title "$NOTICE_TITLE" 20 >/dev/null || { bench_log "no update notice"; return 1; }
    bench_close_with_key "$NOTICE_TITLE" Return || { bench_log "Enter did not dismiss the notice"; return 1; }
    desktop_wait_until 20 bench_main_window "$BENCH_PID" || { bench_log "no main window"; return 1; }
}

# Ends the program the way a user does, with the red dot, and kills it if that does not work.
bench_end_program() {
    local pid=$1 id x y
    if id=$(bench_main_window "$pid"); then
        eval "$(xdotool getwindowgeometry --shell "$id")"
        x=$((X + 529)) y=$((Y + 17))
        xdotool mousemove "$x" "$y"
        sleep 0.2
        xdotool click 1
    fi
    if desktop_wait_until 5 bench_ended "$pid"; then
        wait "$pid" 2>/dev/null
        bench_log "the program ended with exit code $? after the red dot"
    else
        bench_log "the red dot did not end the program; killing it"
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
}
