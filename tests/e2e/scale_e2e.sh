#!/usr/bin/env bash
# The real program at a scale factor of 2 on a private X desktop (Xvfb, openbox, xcompmgr), driven
# by xdotool: the main window is twice its size in device pixels, and all of it takes input, not
# only the top-left quarter. A switch near the bottom-right corner flips, and the red dot ends the
# program with exit code 0.
#
#   scale_e2e.sh path/to/showcase-panel
#
# E2E_SCALE runs it at another scale factor (1.25, 1.5). Exit code 77 (skipped) when the desktop
# tools are not installed.

# Room for the main window at twice its size; the desktop reads this when it is sourced.
DESKTOP_SIZE=${DESKTOP_SIZE:-2560x1600x24}
. "$(dirname "$0")/lib/script.sh" "$@"

SCALE=${E2E_SCALE:-2}
export QT_SCALE_FACTOR=$SCALE
# Logical pixels to device pixels, rounded as Qt rounds window sizes.
scaled() { awk -v v="$1" -v s="$SCALE" 'BEGIN { printf "%d", v * s + 0.5 }'; }
# The window is found by its size on the screen, in device pixels.
SHOWCASE_WIDTH=$(scaled 557)
SHOWCASE_HEIGHT=$(scaled 372)

desktop_start || exit 1
showcase_launch "$BINARY" || exit 1
showcase_reach_main_window || exit 1
desktop_screenshot_area 01-main-window "$MAIN_X" "$MAIN_Y" "$SHOWCASE_WIDTH" "$SHOWCASE_HEIGHT"

# Screen point of a point given in the window's logical coordinates.
device_point() { echo $((MAIN_X + $(scaled "$1"))) $((MAIN_Y + $(scaled "$2"))); }
park_pointer() { xdotool mousemove 5 5; sleep "$DESKTOP_PAUSE"; }

# 选择框EX12, the bottom-right switch: where its off knob sits, and its centre.
read -r left top < <(showcase_switch_corner 12)
read -r KNOB_X KNOB_Y < <(device_point $((left + SHOWCASE_KNOB_DX)) $((top + SHOWCASE_KNOB_DY)))
read -r CENTRE_X CENTRE_Y < <(device_point $((left + 20)) $((top + 10)))
knob_look() { desktop_pixel "$KNOB_X" "$KNOB_Y"; }
knob_looks_on() { desktop_colour_near "$(knob_look)" "$SHOWCASE_TRACK_ON" 8; }

park_pointer
desktop_expect_colour "选择框EX12 starts off (white knob)" "$SHOWCASE_KNOB_WHITE" "$(knob_look)" 8
desktop_click_held "$CENTRE_X" "$CENTRE_Y"
park_pointer
desktop_wait_until 3 knob_looks_on
desktop_expect_colour "a click on 选择框EX12, far from the top-left corner, turns it on" "$SHOWCASE_TRACK_ON" \
    "$(knob_look)" 8
desktop_screenshot_area 02-switch-on "$MAIN_X" "$MAIN_Y" "$SHOWCASE_WIDTH" "$SHOWCASE_HEIGHT"

read -r x y < <(device_point $SHOWCASE_RED_DOT)
desktop_click_held "$x" "$y"
desktop_wait_for_exit "$SHOWCASE_PID" 5
desktop_expect "the red dot ends the program at once with exit code 0" 0 "$DESKTOP_EXIT_CODE"
[[ $DESKTOP_EXIT_CODE == running ]] && desktop_screenshot red-dot-ignored

desktop_checks_passed
