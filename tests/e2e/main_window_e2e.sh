#!/usr/bin/env bash
# The real program's main window on a private X desktop (Xvfb, openbox, xcompmgr), driven by
# xdotool: its place and size, the translucent panel and the margins that let clicks through, the
# switches and their pressed look, drags from a label, the label that overlaps a switch, the banner
# press, minimising and restoring, and the three ways the program ends (red dot, Alt+F4, not Esc).
#
#   main_window_e2e.sh path/to/showcase-panel
#
# Exit code 77 (skipped) when the desktop tools are not installed.

. "$(dirname "$0")/lib/script.sh" "$@"

desktop_start || exit 1
showcase_launch "$BINARY" || exit 1
showcase_reach_main_window || exit 1
desktop_screenshot 01-main-window
desktop_screenshot_area 01-main-window-crop "$MAIN_X" "$MAIN_Y" "$SHOWCASE_WIDTH" "$SHOWCASE_HEIGHT"

# Pointer far from the window, so that no control shows a mouse-over look.
park_pointer() { xdotool mousemove 5 5; sleep "$DESKTOP_PAUSE"; }
place() { desktop_window_geometry "$MAIN_WIN"; }
place_is() { [[ $(place) == "$1" ]]; }
state_is() { [[ $(desktop_window_state "$MAIN_WIN") == "$1" ]]; }
banner_is() { [[ $(showcase_banner_picture) == "$1" ]]; }
program_running() { ! desktop_process_ended "$SHOWCASE_PID"; }

# --- Place, size and the first view --------------------------------------------------------------
IFS=x read -r SCREEN_W SCREEN_H _ <<<"$DESKTOP_SIZE"
CENTRED="$(((SCREEN_W - SHOWCASE_WIDTH) / 2)) $(((SCREEN_H - SHOWCASE_HEIGHT) / 2)) $SHOWCASE_WIDTH $SHOWCASE_HEIGHT"
desktop_expect "main window is centred at 557x372 (left top width height)" "$CENTRED" "$(place)"
desktop_expect "the main window has no frame or caption (_NET_FRAME_EXTENTS)" "0, 0, 0, 0" \
    "$(xprop -id "$MAIN_WIN" -notype _NET_FRAME_EXTENTS | sed -n 's/^_NET_FRAME_EXTENTS = //p')"
desktop_expect "all twelve switches start off (选择框EX1..EX12, 1 = on)" 000000000000 "$(showcase_switch_states)"

# --- Translucency --------------------------------------------------------------------------------
# The transparent margins show the desktop; the panel is white at alpha 204 over it.
ROOT=$DESKTOP_ROOT_COLOUR
PANEL=$(awk -v c="${ROOT#\#}" 'BEGIN {
    for (i = 0; i < 3; i++) {
        v = 0; s = toupper(substr(c, 2 * i + 1, 2))
        for (j = 1; j <= 2; j++) v = v * 16 + index("0123456789ABCDEF", substr(s, j, 1)) - 1
        printf "%s%02X", (i ? "" : "#"), int(255 * 204 / 255 + v * 51 / 255 + 0.5)
    } }')
MARGINS=("0 200" "1 200" "552 200" "554 200" "556 200" "280 0" "2 371" "551 371")
for point in "${MARGINS[@]}"; do
    read -r px py <<<"$point"
    desktop_expect_colour "transparent pixel ($px,$py) shows the root colour" "$ROOT" \
        "$(desktop_pixel $((MAIN_X + px)) $((MAIN_Y + py)))" 2
done
for point in "280 360" "2 200" "551 200"; do
    read -r px py <<<"$point"
    desktop_expect_colour "panel pixel ($px,$py) is white at alpha 204 over the root colour" "$PANEL" \
        "$(desktop_pixel $((MAIN_X + px)) $((MAIN_Y + py)))" 2
done

# Presses on transparent pixels reach the desktop behind: dragging from them moves nothing.
START_PLACE=$(place)
for drag in "1 200 -60 40" "554 200 60 40" "280 0 30 -40"; do
    read -r px py dx dy <<<"$drag"
    read -r sx sy < <(showcase_point "$px" "$py")
    desktop_drag "$sx" "$sy" $((sx + dx)) $((sy + dy))
    sleep 0.3
    desktop_expect "a drag from transparent pixel ($px,$py) leaves the window in place" "$START_PLACE" "$(place)"
done

# --- Switches ------------------------------------------------------------------------------------
# A plain click flips the switch and leaves no window move behind: the window must not follow the
# pointer afterwards. While the pointer stays on the switch it shows its pressed look, which is the
# "on" picture whatever the mark; once the pointer has left, the look shows the mark.
read -r SWITCH_X SWITCH_Y < <(showcase_switch_centre 5)
switch_click_cases=(
    # expected mark after the click
    "1"
    "0"
    "1"
)
for expected in "${switch_click_cases[@]}"; do
    sleep 0.6  # slower than a double click
    showcase_click_at "$SWITCH_X" "$SWITCH_Y"
    desktop_check "while the pointer is on 选择框EX5 it looks pressed (on): $(showcase_switch_look 5)" \
        desktop_wait_until 3 showcase_switch_looks_on 5
    showcase_move_to $((SWITCH_X + 100)) "$SWITCH_Y"
    sleep 0.4
    showcase_move_to $((SWITCH_X + 100)) $((SWITCH_Y + 60))
    sleep 0.4
    desktop_expect "after a click on 选择框EX5 the window does not follow the pointer" "$START_PLACE" "$(place)"
    desktop_wait_until 3 showcase_switch_states_are "0000${expected}0000000"
    desktop_expect "after the pointer left, only 选择框EX5 shows its mark" "0000${expected}0000000" "$(showcase_switch_states)"
done
park_pointer
desktop_screenshot_area 02-switch-on "$MAIN_X" "$MAIN_Y" "$SHOWCASE_WIDTH" "$SHOWCASE_HEIGHT"

# A click whose press and release reach the program together (a touchpad tap, or any click while
# the program is busy) is still an ordinary press: its window move takes the release, so the
# release must not reach the switch and flip it back. Two such clicks, slower than a double click.
read -r x y < <(showcase_switch_centre 1)
read -r x y < <(showcase_point "$x" "$y")
for expected in 100010000000 000010000000; do
    sleep 0.6
    desktop_click "$x" "$y"
    park_pointer
    desktop_wait_until 2 showcase_switch_states_are "$expected"
    desktop_expect "a click with press and release at once flips 选择框EX1" "$expected" "$(showcase_switch_states)"
done
# Whatever those clicks did, the checks below start from 选择框EX1 off.
if [[ $(showcase_switch_states) == 1* ]]; then
    sleep 0.6
    desktop_click_held "$x" "$y"
    park_pointer
    desktop_wait_until 3 showcase_switch_states_are 000010000000
fi

# The left 6 pixels of 选择框EX12 belong to 标签EX12, which lies over them; the same strip of
# 选择框EX11 belongs to the switch.
strip_cases=(
    # window x y   switch states afterwards
    "454 326        000010000000"
    "454 286        000010000010"
)
for case in "${strip_cases[@]}"; do
    read -r px py expected <<<"$case"
    sleep 0.6
    showcase_click_at "$px" "$py"
    park_pointer
    desktop_wait_until 3 showcase_switch_states_are "$expected"
    desktop_expect "a click at ($px,$py) on the strip under a label's edge" "$expected" "$(showcase_switch_states)"
done
SWITCHES_NOW=000010000010

# --- Dragging from a label -----------------------------------------------------------------------
# The window follows the pointer exactly, also though the manager's move starts only past the drag
# distance. A press on a label changes no switch.
read -r x y w h < <(place)
read -r sx sy < <(showcase_point 240 209)
desktop_drag "$sx" "$sy" $((sx + 60)) $((sy + 40))
MOVED="$((x + 60)) $((y + 40)) $w $h"
desktop_wait_until 3 place_is "$MOVED"
desktop_expect "a drag of 60,40 from 标签EX5 moves the window by 60,40" "$MOVED" "$(place)"
showcase_read_main_place
park_pointer
desktop_wait_until 2 showcase_switch_states_are "$SWITCHES_NOW"
desktop_expect "the drag from a label changed no switch" "$SWITCHES_NOW" "$(showcase_switch_states)"
START_PLACE=$(place)

# A second drag started at once where the first one let go is no double click: the pointer rests
# on the same window point, but the window has moved on the screen. Both presses fall within the
# double-click time, so the input goes as one quick xdotool chain.
read -r x y w h < <(place)
read -r sx sy < <(showcase_point 240 209)
xdotool mousemove "$sx" "$sy"; sleep "$DESKTOP_PAUSE"
xdotool mousedown 1 sleep 0.05 mousemove $((sx + 20)) "$sy" sleep 0.05 mousemove $((sx + 40)) "$sy" sleep 0.05 mouseup 1 \
    sleep 0.05 mousedown 1 sleep 0.05 mousemove $((sx + 60)) "$sy" sleep 0.05 mousemove $((sx + 80)) "$sy" sleep 0.05 mouseup 1
MOVED="$((x + 80)) $y $w $h"
desktop_wait_until 3 place_is "$MOVED"
desktop_expect "two quick drags of 40 from 标签EX5 move the window by 80" "$MOVED" "$(place)"
showcase_read_main_place
park_pointer
START_PLACE=$(place)

# --- The banner press ----------------------------------------------------------------------------
# The pointer on a dot puts that dot's picture on the banner; a press on the banner then shows the
# new-group notice only for the group banner. Each case starts right after a carousel step, so that
# no step falls between the dot entry and the press.
banner_cases=(
    # dot index   picture   box expected
    "0            slide1    no"
    "2            group     yes"
)
for case in "${banner_cases[@]}"; do
    read -r dot picture box_expected <<<"$case"
    showcase_wait_for_banner_change 8 >/dev/null || desktop_fail "the carousel did not step within 8 s"
    showcase_move_to $((SHOWCASE_DOT_LEFTS[dot] + 13)) $((SHOWCASE_DOT_TOP + 13))
    desktop_wait_until 2 banner_is "$picture"
    desktop_expect "the pointer on dot $dot shows its picture" "$picture" "$(showcase_banner_picture)"
    showcase_click_at 150 80
    if [[ $box_expected == yes ]]; then
        BOX=$(desktop_find_window_by_title "$SHOWCASE_BOX_TITLE" 5) || BOX=
        desktop_check "a press on the group banner shows a box titled \"$SHOWCASE_BOX_TITLE\"" test -n "$BOX"
        desktop_screenshot 03-new-group-box
        [[ -n $BOX ]] && desktop_wait_until 3 showcase_window_is_active "$BOX"
        desktop_key Return
        desktop_check "Return dismisses the box" desktop_wait_until 5 showcase_no_box_open
    else
        sleep 1.5
        desktop_expect "a press on $picture shows no box" "" "$(showcase_open_boxes)"
    fi
done
park_pointer
desktop_expect "the main window is still in place after the banner presses" "$START_PLACE" "$(place)"
desktop_expect "the banner presses changed no switch" "$SWITCHES_NOW" "$(showcase_switch_states)"

# --- Minimise and restore ------------------------------------------------------------------------
showcase_click_at $SHOWCASE_YELLOW_DOT
desktop_wait_until 3 state_is Iconic
desktop_expect "the yellow dot minimises the window" Iconic "$(desktop_window_state "$MAIN_WIN")"
xdotool windowactivate "$MAIN_WIN" 2>/dev/null
desktop_wait_until 3 state_is Normal
desktop_expect "activating it restores it" Normal "$(desktop_window_state "$MAIN_WIN")"
desktop_expect "restored in its place" "$START_PLACE" "$(place)"
park_pointer
desktop_wait_until 3 showcase_switch_states_are "$SWITCHES_NOW"
desktop_expect "restored with the switches' marks unchanged" "$SWITCHES_NOW" "$(showcase_switch_states)"
desktop_screenshot 04-restored
desktop_screenshot_area 04-restored-crop "$MAIN_X" "$MAIN_Y" "$SHOWCASE_WIDTH" "$SHOWCASE_HEIGHT"

showcase_close_with_red_dot
desktop_expect "ordinary use writes nothing to stdout or stderr" "" "$(cat "$ARTEFACT_DIR/program-1.out")"

# --- A second run: Esc does nothing, Alt+F4 ends the program -------------------------------------
showcase_launch "$BINARY" || exit 1
showcase_reach_main_window || exit 1
showcase_click_at 280 360
desktop_wait_until 3 showcase_window_is_active "$MAIN_WIN"
desktop_expect "a click on the panel activates the main window" "$MAIN_WIN" "$(xdotool getactivewindow 2>/dev/null)"
desktop_key Escape
sleep 1
desktop_check "Esc leaves the program running" program_running
desktop_expect "Esc leaves the main window shown" Normal "$(desktop_window_state "$MAIN_WIN")"
desktop_key alt+F4
# A carousel cycle under way finishes its current wait first (at most 3 s).
desktop_wait_for_exit "$SHOWCASE_PID" 15
desktop_expect "Alt+F4 on the main window ends the program with exit code 0" 0 "$DESKTOP_EXIT_CODE"
desktop_expect "the second run wrote nothing either" "" "$(cat "$ARTEFACT_DIR/program-2.out")"

desktop_checks_passed
