#!/usr/bin/env bash
# The real program under resource limits on a private X desktop (Xvfb, openbox, xcompmgr): a small
# address space, or few processes for an unprivileged user. Whatever the limit, the program either
# runs (the start sequence reaches the main window and the red dot ends it with exit code 0) or
# ends within a few seconds with a non-zero code and one line on stderr saying why. Never an
# abort, never alive with nothing on screen.
#
#   resource_limits_e2e.sh path/to/showcase-panel
#
# The outcome of every case is kept in $ARTEFACT_DIR/outcomes.txt. Exit code 77 (skipped) when
# the desktop tools are not installed. The process limits need root (to run the program as
# nobody, whose processes are counted alone); without it those cases are skipped, as are the
# address-space ones in sanitizer builds, which reserve terabytes of shadow memory up front.

. "$(dirname "$0")/lib/script.sh" "$@"
command -v prlimit >/dev/null 2>&1 || { echo "prlimit missing: skipped"; exit 77; }

# name       limit    value  (address space in MB, processes as a count)
CASES=(
    "as-100     as       100"
    "as-150     as       150"
    "as-250     as       250"
    "as-400     as       400"
    "nproc-2    nproc    2"
    "nproc-4    nproc    4"
    "nproc-8    nproc    8"
)
# How long the program may take to show its first window, or to end when it cannot go on.
SETTLE_SECONDS=20

desktop_start || exit 1
OUTCOMES=$ARTEFACT_DIR/outcomes.txt
: >"$OUTCOMES"
sanitized=false
ldd "$BINARY" 2>/dev/null | grep -q 'libasan' && sanitized=true
UNPRIVILEGED_RUNTIME_DIR=""

record() {
    printf '%-10s %s\n' "$1" "$2" | tee -a "$OUTCOMES"
}

# The command line that runs the program under one limit, into LIMITED (an array).
limited_command() {
    local limit=$1 value=$2
    case $limit in
        as) LIMITED=(prlimit --as=$((value << 20)) -- "$BINARY") ;;
        nproc)
            # A runtime folder of nobody's own, with a copy of the leak suppressions it can read.
            if [[ -z $UNPRIVILEGED_RUNTIME_DIR ]]; then
                UNPRIVILEGED_RUNTIME_DIR=$(desktop_temp_dir) || return 1
                echo "leak:libdbus-1.so" >"$UNPRIVILEGED_RUNTIME_DIR/lsan.supp"
                chown -R nobody "$UNPRIVILEGED_RUNTIME_DIR" || return 1
            fi
            LIMITED=(prlimit --nproc="$value" -- setpriv --reuid=nobody --regid=nogroup --clear-groups --
                     env XDG_RUNTIME_DIR="$UNPRIVILEGED_RUNTIME_DIR"
                     LSAN_OPTIONS="suppressions=$UNPRIVILEGED_RUNTIME_DIR/lsan.supp" "$BINARY")
            ;;
    esac
}

skip_reason() {
    local limit=$1
    if [[ $limit == as && $sanitized == true ]]; then echo "sanitizer build"; return; fi
    if [[ $limit == nproc ]]; then
        [[ $(id -u) == 0 ]] || { echo "not root"; return; }
        command -v setpriv >/dev/null 2>&1 || { echo "setpriv missing"; return; }
        id nobody >/dev/null 2>&1 || { echo "no user nobody"; return; }
    fi
}

preview_shown() { xdotool search --onlyvisible --name "^${SHOWCASE_PREVIEW_TITLE}\$" >/dev/null 2>&1; }
ended_or_shown() { desktop_process_ended "$SHOWCASE_PID" || preview_shown; }

# The program ended by itself: with a code of its own and one line saying why.
judge_exit() {
    local name=$1 when=$2 out=$ARTEFACT_DIR/program-$SHOWCASE_LAUNCHES.out
    desktop_wait_for_exit "$SHOWCASE_PID" 1
    record "$name" "exit $DESKTOP_EXIT_CODE $when: $(grep '^showcase-panel: ' "$out" | head -n 1)"
    desktop_check "$name: ends with a code of its own, not a signal (exit $DESKTOP_EXIT_CODE)" \
        test "$DESKTOP_EXIT_CODE" -ge 1 -a "$DESKTOP_EXIT_CODE" -lt 128
    desktop_expect "$name: the lines saying why it ended" 1 "$(grep -c '^showcase-panel: ' "$out")"
}

run_case() {
    local name=$1 limit=$2 value=$3 reason failures_before
    reason=$(skip_reason "$limit")
    [[ -n $reason ]] && { record "$name" "skipped ($reason)"; return; }
    limited_command "$limit" "$value" || { desktop_fail "$name: could not prepare the case"; return; }
    showcase_launch "${LIMITED[@]}" || return
    if ! desktop_wait_until "$SETTLE_SECONDS" ended_or_shown; then
        desktop_screenshot "$name-nothing-shown"
        desktop_dump_stacks "$SHOWCASE_PID" "$name-stacks"
        desktop_fail "$name: alive with no window after ${SETTLE_SECONDS} s"
        record "$name" "hung with no window"
        kill -KILL "$SHOWCASE_PID" 2>/dev/null
        return
    fi
    if desktop_process_ended "$SHOWCASE_PID"; then
        judge_exit "$name" "before any window"
        return
    fi
    failures_before=$DESKTOP_FAILURES
    if showcase_reach_main_window; then
        showcase_close_with_red_dot
        record "$name" "window shown, red dot: exit $DESKTOP_EXIT_CODE"
        return
    fi
    if desktop_process_ended "$SHOWCASE_PID"; then
        # Refused something it needed part-way: judged by how it ended, not by the steps it missed.
        DESKTOP_FAILURES=$failures_before
        judge_exit "$name" "after its first window"
        return
    fi
    desktop_dump_stacks "$SHOWCASE_PID" "$name-stacks"
    record "$name" "window shown, main window never reached"
    kill -KILL "$SHOWCASE_PID" 2>/dev/null
}

for case in "${CASES[@]}"; do
    read -r name limit value <<<"$case"
    run_case "$name" "$limit" "$value"
done

desktop_checks_passed
