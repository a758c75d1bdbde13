#!/usr/bin/env bash
# The real program on a private X desktop (Xvfb, openbox, xcompmgr), driven by xdotool: the
# new-group notice is dismissed while a carousel cycle runs behind it, and the main window must
# take input again at once, although the notice's call returns only when that cycle has.
#
#   notice_dismissal_e2e.sh path/to/showcase-panel
#
# Exit code 77 (skipped) when the desktop tools are not installed.

. "$(dirname "$0")/lib/script.sh" "$@"

park_pointer() { xdotool mousemove 5 5; sleep "$DESKTOP_PAUSE"; }
banner_is() { [[ $(showcase_banner_picture) == "$1" ]]; }
box_open() { [[ -n $(showcase_open_boxes) ]]; }

desktop_start || exit 1
park_pointer
showcase_launch "$BINARY" || exit 1
showcase_reach_main_window || exit 1
desktop_log "main window seen ${SHOWCASE_MAIN_SEEN_MS} ms after the launch"

# The pointer on the third dot puts the group banner up, and a press on the banner shows the
# notice. A carousel step between the two takes the group banner away again: then try once more.
for attempt in 1 2 3; do
    showcase_move_to $((SHOWCASE_DOT_LEFTS[2] + 13)) $((SHOWCASE_DOT_TOP + 13))
    desktop_wait_until 2 banner_is group
    showcase_click_at 150 80
    desktop_wait_until 3 box_open && break
    desktop_log "attempt $attempt: no notice"
done
desktop_check "a press on the group banner shows the new-group notice" box_open
box_open || { desktop_checks_passed; exit 1; }
park_pointer

# A tick behind the notice starts a cycle in its loop: the first step shows slide1 and marks the
# leftmost dot. The cycle then runs on for about 10 s.
desktop_check "a carousel cycle starts behind the notice (slide1 within 14 s)" desktop_wait_until 14 banner_is slide1
desktop_screenshot 01-cycle-behind-notice
showcase_dismiss_boxes
desktop_check "Return dismisses the notice" showcase_no_box_open

read -r x y < <(showcase_switch_centre 5)
showcase_click_at "$x" "$y"
# The cycle shows slide4, its last step, 9 s after slide1: before it, the cycle still runs, and so
# does the notice's call, which used to keep the window deaf until then.
banner=$(showcase_banner_picture)
park_pointer
desktop_check "the click came while the cycle behind the notice still ran (banner $banner)" \
    test "$banner" == slide1 -o "$banner" == slide2 -o "$banner" == group
desktop_wait_until 2 showcase_switch_states_are 000010000000
desktop_expect "the click on 选择框EX5 right after the dismissal flipped it" 000010000000 "$(showcase_switch_states)"
desktop_screenshot 02-switch-flipped

# Still inside that cycle: the red dot ends the program at once.
showcase_close_with_red_dot
desktop_checks_passed
