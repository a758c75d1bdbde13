# The showcase panel's own places, looks and start-up steps for end-to-end scripts; source it after
# desktop.sh:
#
#   showcase_launch "$BINARY"           # sets SHOWCASE_PID and SHOWCASE_LAUNCHED_AT; a command that
#                                       # execs the program (prlimit ... -- "$BINARY") also does
#   showcase_reach_main_window          # Esc on the preview, Return on the notice; sets MAIN_WIN,
#                                       # MAIN_X, MAIN_Y and the times SHOWCASE_PREVIEW_SEEN_MS and
#                                       # SHOWCASE_MAIN_SEEN_MS (milliseconds after the launch)
#   showcase_switch_look 5              # "#RRGGBB" where switch 选择框EX5's knob sits when off
#   showcase_banner_picture             # slide1, slide2, group, slide4 or unknown

SHOWCASE_PREVIEW_TITLE="效果图   需要加群"
SHOWCASE_BOX_TITLE="信息："
SHOWCASE_WIDTH=557
SHOWCASE_HEIGHT=372

# Top-left corners of the switches 选择框EX1 to 选择框EX12, in window coordinates.
SHOWCASE_SWITCHES=(
    "122 196" "122 236" "122 276" "122 316"
    "292 196" "292 236" "292 276" "292 316"
    "452 196" "452 236" "452 276" "452 316")
# Where an off switch shows its white knob and an on switch its blue track.
SHOWCASE_KNOB_DX=12
SHOWCASE_KNOB_DY=10
SHOWCASE_TRACK_ON="#0365DC"
SHOWCASE_KNOB_WHITE="#FFFFFF"

# The dots 单选框EX4, EX3, EX2 and EX1, left to right: their left edges and the centre of their mark.
SHOWCASE_DOT_LEFTS=(448 472 496 520)
SHOWCASE_DOT_TOP=152
SHOWCASE_DOT_CENTRE_DX=6
SHOWCASE_DOT_CENTRE_DY=11
# The carousel's pictures in the order it shows them; the dot marked with each has the same index.
SHOWCASE_PICTURES=(slide1 slide2 group slide4)

# A part of the banner where the four pictures differ by their dominant colour (window coordinates).
SHOWCASE_BANNER_SAMPLE="150x100+22+41"

SHOWCASE_RED_DOT="529 17"
SHOWCASE_YELLOW_DOT="505 17"

SHOWCASE_LAUNCHES=0

# Starts the program; its output goes to $ARTEFACT_DIR/program-N.out for the script's Nth launch.
showcase_launch() {
    desktop_ignore_known_leaks || return 1
    SHOWCASE_LAUNCHES=$((SHOWCASE_LAUNCHES + 1))
    SHOWCASE_LAUNCHED_AT=$(desktop_now_ms)
    "$@" >"$ARTEFACT_DIR/program-$SHOWCASE_LAUNCHES.out" 2>&1 &
    SHOWCASE_PID=$!
    desktop_track_pid "$SHOWCASE_PID"
    desktop_log "program started, pid $SHOWCASE_PID"
}

# Milliseconds since showcase_launch.
showcase_elapsed_ms() { echo $(($(desktop_now_ms) - SHOWCASE_LAUNCHED_AT)); }

# A visible window of the program with the main window's size, waiting up to `timeout` seconds.
showcase_find_main_window() {
    local timeout=${1:-10} tries id w h
    tries=$((timeout * 10))
    while ((tries-- > 0)); do
        for id in $(xdotool search --onlyvisible --pid "$SHOWCASE_PID" 2>/dev/null); do
            read -r _ _ w h < <(desktop_window_geometry "$id")
            if [[ "$w x $h" == "$SHOWCASE_WIDTH x $SHOWCASE_HEIGHT" ]]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# The start sequence the quick way: the preview closed with Esc, the notice dismissed with Return.
# A carousel cycle running at either moment holds the next step for up to 10 s, hence the waits.
showcase_reach_main_window() {
    local preview box
    preview=$(desktop_find_window_by_title "$SHOWCASE_PREVIEW_TITLE" 20) ||
        { desktop_fail "the preview window did not appear within 20 s"; return 1; }
    SHOWCASE_PREVIEW_SEEN_MS=$(showcase_elapsed_ms)
    desktop_wait_until 5 showcase_window_is_active "$preview"
    desktop_key Escape
    box=$(desktop_find_window_by_title "$SHOWCASE_BOX_TITLE" 20) ||
        { desktop_fail "the update notice did not appear within 20 s of Esc on the preview"; return 1; }
    desktop_wait_until 5 showcase_window_is_active "$box"
    desktop_key Return
    MAIN_WIN=$(showcase_find_main_window 20) ||
        { desktop_fail "no ${SHOWCASE_WIDTH}x${SHOWCASE_HEIGHT} main window within 20 s of Return on the notice"; return 1; }
    SHOWCASE_MAIN_SEEN_MS=$(showcase_elapsed_ms)
    showcase_read_main_place
    # Let the compositor show the first frame before anyone looks at pixels.
    sleep 0.5
}

showcase_read_main_place() {
    read -r MAIN_X MAIN_Y _ _ < <(desktop_window_geometry "$MAIN_WIN")
}

# Reads the main window's place once the window manager has finished moving it: two readings
# 0.2 s apart agree.
showcase_read_settled_main_place() {
    local previous tries=25
    showcase_read_main_place
    while ((tries-- > 0)); do
        previous="$MAIN_X $MAIN_Y"
        sleep 0.2
        showcase_read_main_place
        [[ "$MAIN_X $MAIN_Y" == "$previous" ]] && return 0
    done
    return 1
}

showcase_window_is_active() {
    [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]
}

# Message boxes of the program that are up now (no waiting).
showcase_open_boxes() {
    xdotool search --onlyvisible --name "^${SHOWCASE_BOX_TITLE}\$" 2>/dev/null
}

showcase_no_box_open() { [[ -z $(showcase_open_boxes) ]]; }

# Dismisses every box that is up with Return on it.
showcase_dismiss_boxes() {
    local box
    for box in $(showcase_open_boxes); do
        xdotool windowactivate --sync "$box" >/dev/null 2>&1
        desktop_key Return
    done
    desktop_wait_until 5 showcase_no_box_open
}

# Screen point of a point given in main-window coordinates.
showcase_point() { echo $((MAIN_X + $1)) $((MAIN_Y + $2)); }

# A click at a point in window coordinates, held as a hand holds it.
showcase_click_at() {
    local x y
    read -r x y < <(showcase_point "$1" "$2")
    desktop_click_held "$x" "$y"
}

showcase_move_to() {
    local x y
    read -r x y < <(showcase_point "$1" "$2")
    xdotool mousemove "$x" "$y"
    sleep "$DESKTOP_PAUSE"
}

showcase_switch_corner() { echo "${SHOWCASE_SWITCHES[$1 - 1]}"; }

showcase_switch_centre() {
    local left top
    read -r left top < <(showcase_switch_corner "$1")
    echo $((left + 20)) $((top + 10))
}

# The colour at the knob's off place of a switch (1 to 12): white when off, blue when on.
showcase_switch_look() {
    local left top
    read -r left top < <(showcase_switch_corner "$1")
    desktop_pixel $((MAIN_X + left + SHOWCASE_KNOB_DX)) $((MAIN_Y + top + SHOWCASE_KNOB_DY))
}

# The looks of all twelve switches from one capture, 选择框EX1 first: 1 on, 0 off, ? neither.
showcase_switch_states() {
    local rects=() corner left top colour states=""
    for corner in "${SHOWCASE_SWITCHES[@]}"; do
        read -r left top <<<"$corner"
        rects+=("1x1+$((left + SHOWCASE_KNOB_DX))+$((top + SHOWCASE_KNOB_DY))")
    done
    for colour in $(desktop_area_colours "$MAIN_X" "$MAIN_Y" "$SHOWCASE_WIDTH" "$SHOWCASE_HEIGHT" "${rects[@]}"); do
        if desktop_colour_near "$colour" "$SHOWCASE_TRACK_ON" 8; then states+=1
        elif desktop_colour_near "$colour" "$SHOWCASE_KNOB_WHITE" 8; then states+=0
        else states+="?"
        fi
    done
    echo "$states"
}

showcase_switch_states_are() { [[ $(showcase_switch_states) == "$1" ]]; }

showcase_switch_looks_on() { desktop_colour_near "$(showcase_switch_look "$1")" "$SHOWCASE_TRACK_ON" 8; }

# Names a banner picture by the dominant colour of its sample: blue with more green than red is
# slide1, green slide2, red group, blue with more red than green slide4.
showcase_picture_of_colour() {
    local c=$1 r g b
    r=$((16#${c:1:2})) g=$((16#${c:3:2})) b=$((16#${c:5:2}))
    if ((r > g + 30 && r > b + 30)); then echo group
    elif ((g > r + 30 && g > b + 15)); then echo slide2
    elif ((b > r + 30 && b > g + 30 && g > r + 15)); then echo slide1
    elif ((b > r + 30 && b > g + 30 && r > g + 15)); then echo slide4
    else echo unknown
    fi
}

showcase_banner_picture() {
    local colour
    colour=$(desktop_area_colours "$MAIN_X" "$MAIN_Y" "$SHOWCASE_WIDTH" 180 "$SHOWCASE_BANNER_SAMPLE")
    showcase_picture_of_colour "$colour"
}

# Index (0 to 3) of a picture in the carousel's order, or -1.
showcase_picture_index() {
    local i
    for i in "${!SHOWCASE_PICTURES[@]}"; do
        [[ ${SHOWCASE_PICTURES[i]} == "$1" ]] && { echo "$i"; return; }
    done
    echo -1
}

# Waits up to `timeout` seconds for the banner to leave the picture it shows now and prints the new
# one. Right after a change the carousel leaves the banner alone for about 3 s.
showcase_wait_for_banner_change() {
    local before now deadline
    before=$(showcase_banner_picture)
    deadline=$(($(desktop_now_ms) + $1 * 1000))
    while (($(desktop_now_ms) < deadline)); do
        now=$(showcase_banner_picture)
        [[ $now != "$before" ]] && { echo "$now"; return 0; }
        sleep 0.05
    done
    return 1
}

# Ends the program with the red dot and checks that it leaves with exit code 0 at once.
showcase_close_with_red_dot() {
    showcase_click_at $SHOWCASE_RED_DOT
    desktop_wait_for_exit "$SHOWCASE_PID" 5
    desktop_expect "the red dot ends the program at once with exit code 0" 0 "$DESKTOP_EXIT_CODE"
    if [[ $DESKTOP_EXIT_CODE == running ]]; then
        desktop_screenshot red-dot-ignored
        desktop_dump_stacks "$SHOWCASE_PID" red-dot-ignored-stacks
    fi
}
