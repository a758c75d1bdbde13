#!/usr/bin/env bash
# The real program on a private X desktop when another program destroys its windows outright
# (`xdotool windowclose`, which calls XDestroyWindow): each counts as closed by the user. One run
# for each window: the preview (the update notice follows), the update notice (the main window
# follows) and the main window (the program ends with exit code 0). No X error may reach the
# program's output on the way.
#
#   outside_destruction_e2e.sh path/to/showcase-panel
#
# Exit code 77 (skipped) when the desktop tools are not installed.

. "$(dirname "$0")/lib/script.sh" "$@"

desktop_start || exit 1

stop_program() {
    kill "$SHOWCASE_PID" 2>/dev/null
    wait "$SHOWCASE_PID" 2>/dev/null
}

expect_no_x_errors() {
    desktop_expect "no X error in the program's output after $1" "" \
        "$(grep -i 'xcb error' "$ARTEFACT_DIR/program-$SHOWCASE_LAUNCHES.out" | head -n 1)"
}

# The preview: the update notice follows, as after its close box.
showcase_launch "$BINARY" || exit 1
if preview=$(desktop_find_window_by_title "$SHOWCASE_PREVIEW_TITLE" 20); then
    xdotool windowclose "$preview"
    desktop_check "the preview destroyed from outside: the update notice follows" \
        desktop_find_window_by_title "$SHOWCASE_BOX_TITLE" 10
    desktop_screenshot 01-notice-after-preview-destroyed
    expect_no_x_errors "the preview was destroyed"
else
    desktop_fail "the preview window did not appear within 20 s"
fi
stop_program

# The update notice: taken as dismissed, so the main window follows.
showcase_launch "$BINARY" || exit 1
if preview=$(desktop_find_window_by_title "$SHOWCASE_PREVIEW_TITLE" 20); then
    desktop_wait_until 5 showcase_window_is_active "$preview"
    desktop_key Escape
    if box=$(desktop_find_window_by_title "$SHOWCASE_BOX_TITLE" 20); then
        xdotool windowclose "$box"
        desktop_check "the update notice destroyed from outside: the main window follows" showcase_find_main_window 10
        desktop_screenshot 02-main-after-notice-destroyed
        expect_no_x_errors "the notice was destroyed"
    else
        desktop_fail "the update notice did not appear within 20 s of Esc on the preview"
    fi
else
    desktop_fail "the preview window did not appear within 20 s"
fi
stop_program

# The main window: the program ends in order, with exit code 0.
showcase_launch "$BINARY" || exit 1
if showcase_reach_main_window; then
    xdotool windowclose "$MAIN_WIN"
    desktop_wait_for_exit "$SHOWCASE_PID" 5
    desktop_expect "the main window destroyed from outside ends the program with exit code 0" 0 "$DESKTOP_EXIT_CODE"
    [[ $DESKTOP_EXIT_CODE == running ]] && desktop_screenshot 03-still-running-without-main-window
    expect_no_x_errors "the main window was destroyed"
fi
stop_program

desktop_checks_passed
