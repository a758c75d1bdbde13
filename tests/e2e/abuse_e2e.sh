#!/usr/bin/env bash
# The real program under a storm of input on a private X desktop (Xvfb, openbox, xcompmgr): 200
# clicks and short drags at random points of the main window, quick and held, with the carousel
# running; any new-group notice that a banner press opens is dismissed. Afterwards the program
# must still run with its main window shown, and the red dot must end it with exit code 0.
#
#   abuse_e2e.sh path/to/showcase-panel
#
# E2E_SEED repeats another run's input. The input is kept in $ARTEFACT_DIR/actions.txt. Exit code
# 77 (skipped) when the desktop tools are not installed.

. "$(dirname "$0")/lib/script.sh" "$@"

SEED=${E2E_SEED:-4711}
ACTIONS=200
PAUSE=0.05
MAX_DRIFT=80  # drags lean back towards the start once the window has wandered this far
echo "random seed $SEED (E2E_SEED=$SEED repeats this run)"
RANDOM=$SEED

desktop_start || exit 1
showcase_launch "$BINARY" || exit 1
showcase_reach_main_window || exit 1
HOME_X=$MAIN_X HOME_Y=$MAIN_Y

program_running() { ! desktop_process_ended "$SHOWCASE_PID"; }

# A random point of the window away from the red and yellow dots (x 498..537, y 10..25), into X and Y.
pick_point() {
    while :; do
        X=$((RANDOM % SHOWCASE_WIDTH)) Y=$((RANDOM % SHOWCASE_HEIGHT))
        ((Y <= 32 && X >= 490 && X <= 545)) || break
    done
}

# A drag distance of up to 20 pixels into STEP, leaning back towards `home` once the window is far
# from it.
pick_step() {
    local now=$1 home=$2
    STEP=$((RANDOM % 41 - 20))
    ((now - home > MAX_DRIFT)) && STEP=$((-(RANDOM % 20) - 1))
    ((home - now > MAX_DRIFT)) && STEP=$((RANDOM % 20 + 1))
}

ACTION_LOG=$ARTEFACT_DIR/actions.txt
: >"$ACTION_LOG"
boxes=0
died_at=""
# Each action is one xdotool call (it chains its commands and pauses), so that the storm is quick.
for ((a = 1; a <= ACTIONS; a++)); do
    pick_point
    sx=$((MAIN_X + X)) sy=$((MAIN_Y + Y))
    case $((RANDOM % 3)) in
        0)
            echo "$a quick click at $X,$Y" >>"$ACTION_LOG"
            xdotool mousemove "$sx" "$sy" sleep "$PAUSE" click 1
            ;;
        1)
            echo "$a held click at $X,$Y" >>"$ACTION_LOG"
            xdotool mousemove "$sx" "$sy" sleep "$PAUSE" mousedown 1 sleep 0.1 mouseup 1
            ;;
        2)
            pick_step "$MAIN_X" "$HOME_X"; dx=$STEP
            pick_step "$MAIN_Y" "$HOME_Y"; dy=$STEP
            echo "$a drag from $X,$Y by $dx,$dy" >>"$ACTION_LOG"
            xdotool mousemove "$sx" "$sy" sleep "$PAUSE" mousedown 1 sleep "$PAUSE" \
                mousemove $((sx + dx / 2)) $((sy + dy / 2)) sleep "$PAUSE" \
                mousemove $((sx + dx)) $((sy + dy)) sleep "$PAUSE" mouseup 1 sleep "$PAUSE"
            showcase_read_settled_main_place  # only drags move the window
            ;;
    esac
    sleep "$PAUSE"
    if [[ -n $(showcase_open_boxes) ]]; then
        echo "$a   dismissed a \"$SHOWCASE_BOX_TITLE\" box" >>"$ACTION_LOG"
        boxes=$((boxes + 1))
        showcase_dismiss_boxes
    fi
    program_running || { died_at=$a; break; }
done
echo "$boxes notice(s) dismissed during the run"

desktop_expect "the program survives $ACTIONS random clicks and drags (action it ended at)" "" "$died_at"
[[ -n $died_at ]] && { tail -n 5 "$ACTION_LOG"; desktop_checks_passed; exit 1; }

xdotool mousemove 5 5
sleep 0.5
showcase_dismiss_boxes
desktop_expect "no notice is left open" "" "$(showcase_open_boxes)"
desktop_expect "the main window is still shown" Normal "$(desktop_window_state "$MAIN_WIN")"
desktop_check "the main window is still mapped" sh -c "xwininfo -id $MAIN_WIN | grep -q IsViewable"
showcase_read_main_place
desktop_screenshot 01-after-abuse

# Still answering input: a held click flips 选择框EX1. The last drag may still be settling.
showcase_read_settled_main_place
BEFORE=$(showcase_switch_states)
case ${BEFORE:0:1} in 0) EXPECTED=1${BEFORE:1} ;; 1) EXPECTED=0${BEFORE:1} ;; *) EXPECTED="0 or 1, then ${BEFORE:1}" ;; esac
read -r x y < <(showcase_switch_centre 1)
showcase_click_at "$x" "$y"
xdotool mousemove 5 5
desktop_wait_until 3 showcase_switch_states_are "$EXPECTED"
desktop_expect "afterwards a click still flips 选择框EX1" "$EXPECTED" "$(showcase_switch_states)"
desktop_screenshot_area 01-after-abuse-crop "$MAIN_X" "$MAIN_Y" "$SHOWCASE_WIDTH" "$SHOWCASE_HEIGHT"
showcase_close_with_red_dot

desktop_checks_passed
