#!/usr/bin/env bash
# The real program's start on a private X desktop (Xvfb, openbox, xcompmgr), driven by xdotool:
# the preview window (place, frame, title, task-bar state, the invite button with a recording
# xdg-open, keys), the update notice after it, and the main window after that; then the preview
# closed by Alt+F4 and by its close box, which must go on the same way as Esc.
#
#   start_sequence_e2e.sh path/to/showcase-panel
#
# SHOWCASE_INVITE_HOST names the invite page's host the program was built with (jq.qq.com by
# default). Exit code 77 (skipped) when the desktop tools are not installed.

. "$(dirname "$0")/lib/script.sh" "$@"

ADDRESS="https://${SHOWCASE_INVITE_HOST:-jq.qq.com}/?_wv=1027&k=Rw7nTb2L"
# The button's centre and a point on the first screenshot, in the preview's client coordinates.
BUTTON_CENTRE="524 316"
PICTURE_POINT="100 50"

desktop_start || exit 1
desktop_fake_xdg_open || exit 1

opened_count() { wc -l <"$XDG_OPEN_LOG" | tr -d ' '; }
opened_count_is() { [[ $(opened_count) == "$1" ]]; }
window_gone() { [[ $(desktop_window_state "$1") != Normal ]] || ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
frame_of() { xwininfo -id "$1" -tree | awk '/Parent window id/ {print $4}'; }

# Waits for the preview and sets PREVIEW, its outer place (FRAME_*) and its client's (CLIENT_X/Y).
find_preview() {
    PREVIEW=$(desktop_find_window_by_title "$SHOWCASE_PREVIEW_TITLE" 20) ||
        { desktop_fail "the preview window did not appear within 20 s of the start"; return 1; }
    desktop_wait_until 5 showcase_window_is_active "$PREVIEW"
    read -r FRAME_X FRAME_Y FRAME_W FRAME_H < <(desktop_frame_geometry "$(frame_of "$PREVIEW")")
    read -r CLIENT_X CLIENT_Y _ _ < <(desktop_window_geometry "$PREVIEW")
}

# After the preview has gone: the notice, Return on it, and then the main window.
expect_notice_then_main_window() {
    local how=$1 box title
    box=$(desktop_find_window_by_title "$SHOWCASE_BOX_TITLE" 20) || box=
    desktop_check "after $how the update notice appears, titled \"$SHOWCASE_BOX_TITLE\"" test -n "$box"
    [[ -n $box ]] || return 1
    title=$(xprop -id "$box" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = //p')
    desktop_expect "the notice's title" "\"$SHOWCASE_BOX_TITLE\"" "$title"
    desktop_screenshot "notice-after-${how//[^A-Za-z0-9]/-}"
    desktop_wait_until 5 showcase_window_is_active "$box"
    desktop_key Return
    desktop_check "Return dismisses the notice" desktop_wait_until 5 window_gone "$box"
    MAIN_WIN=$(showcase_find_main_window 20) || MAIN_WIN=
    desktop_check "then the ${SHOWCASE_WIDTH}x${SHOWCASE_HEIGHT} main window appears" test -n "$MAIN_WIN"
}

# --- The preview window ---------------------------------------------------------------------------
showcase_launch "$BINARY" || exit 1
find_preview || exit 1
sleep 0.5  # the screenshots are decoded and drawn after the window maps
desktop_screenshot 01-preview
desktop_screenshot_area 01-preview-crop "$FRAME_X" "$FRAME_Y" "$FRAME_W" "$FRAME_H"

IFS=x read -r SCREEN_W SCREEN_H _ <<<"$DESKTOP_SIZE"
CENTRED="$(((SCREEN_W - 708) / 2)) $(((SCREEN_H - 452) / 2)) 708 452"
desktop_expect "the preview's frame is 708x452 and centred (left top width height)" "$CENTRED" \
    "$FRAME_X $FRAME_Y $FRAME_W $FRAME_H"
read -r l r t b < <(xprop -id "$PREVIEW" -notype _NET_FRAME_EXTENTS | sed -n 's/^_NET_FRAME_EXTENTS = //p' | tr -d ,)
read -r cx cy cw ch < <(desktop_window_geometry "$PREVIEW")
desktop_expect "client area plus _NET_FRAME_EXTENTS gives the same outer place" "$CENTRED" \
    "$((cx - l)) $((cy - t)) $((cw + l + r)) $((ch + t + b))"
desktop_expect "the preview's title" "\"$SHOWCASE_PREVIEW_TITLE\"" \
    "$(xprop -id "$PREVIEW" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = //p')"
STATES=$(xprop -id "$PREVIEW" -notype _NET_WM_STATE)
for state in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_MODAL; do
    desktop_check "the preview has $state ($STATES)" grep -q "$state" <<<"$STATES"
done
# A minimise box and a close box, but no maximise box: the manager offers only those actions.
ACTIONS=$(xprop -id "$PREVIEW" -notype _NET_WM_ALLOWED_ACTIONS)
offered=""
for action in MINIMIZE CLOSE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
    grep -q "_NET_WM_ACTION_$action" <<<"$ACTIONS" && offered+="$action "
done
desktop_expect "the manager offers minimise and close only" "MINIMIZE CLOSE " "$offered"

# --- The invite button ----------------------------------------------------------------------------
read -r bx by <<<"$BUTTON_CENTRE"
BX=$((CLIENT_X + bx)) BY=$((CLIENT_Y + by))
for clicks in 1 2; do
    sleep 0.6  # slower than a double click
    desktop_click_held "$BX" "$BY"
    desktop_wait_until 5 opened_count_is "$clicks"
    sleep 0.5  # a second opening would come at once
    desktop_expect "$clicks click(s) on the button open the invite page $clicks time(s)" "$clicks" "$(opened_count)"
done
desktop_expect "each opening asks for exactly the invite address" "$ADDRESS" "$(sort -u "$XDG_OPEN_LOG")"

# A press released outside the button, Return, Shift+Esc and a press on a screenshot do nothing.
sleep 0.6
xdotool mousemove "$BX" "$BY"; sleep "$DESKTOP_PAUSE"
xdotool mousedown 1; sleep "$DESKTOP_PAUSE"
xdotool mousemove $((BX - 200)) "$BY"; sleep "$DESKTOP_PAUSE"
xdotool mouseup 1; sleep "$DESKTOP_PAUSE"
read -r px py <<<"$PICTURE_POINT"
desktop_click_held $((CLIENT_X + px)) $((CLIENT_Y + py))
desktop_wait_until 5 showcase_window_is_active "$PREVIEW"
desktop_key Return
desktop_key shift+Escape
sleep 1
desktop_expect "a press released outside, a picture press, Return and Shift+Esc open nothing" 2 "$(opened_count)"
desktop_expect "... and leave the preview where it was" "$FRAME_X $FRAME_Y $FRAME_W $FRAME_H" \
    "$(desktop_frame_geometry "$(frame_of "$PREVIEW")")"
desktop_expect "... and shown" Normal "$(desktop_window_state "$PREVIEW")"

desktop_key space
desktop_wait_until 5 opened_count_is 3
desktop_expect "Space on the focused button opens the page" 3 "$(opened_count)"

# --- Esc ends the preview; the notice and the main window follow --------------------------------
desktop_key Escape
desktop_check "Esc closes the preview" desktop_wait_until 5 window_gone "$PREVIEW"
expect_notice_then_main_window "Esc"
desktop_expect "nothing more was opened" 3 "$(opened_count)"
[[ -n $MAIN_WIN ]] && { showcase_read_main_place; desktop_screenshot 02-main-window; }

# --- The other ways to close the preview ----------------------------------------------------------
for way in "Alt+F4" "close box"; do
    kill "$SHOWCASE_PID" 2>/dev/null
    wait "$SHOWCASE_PID" 2>/dev/null
    showcase_launch "$BINARY" || exit 1
    find_preview || continue
    case $way in
        Alt+F4) desktop_key alt+F4 ;;
        # openbox's close button sits at the right end of the title bar.
        "close box") desktop_click_held $((FRAME_X + FRAME_W - 12)) $((FRAME_Y + 10)) ;;
    esac
    desktop_check "$way closes the preview" desktop_wait_until 5 window_gone "$PREVIEW"
    expect_notice_then_main_window "$way"
done

desktop_checks_passed
