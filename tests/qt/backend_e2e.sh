#!/usr/bin/env bash
# The Qt backend on a real X desktop (Xvfb, openbox, xcompmgr), through qt_backend_driver and
# xdotool: translucency and click-through of the layered window, window moves, minimising, the
# framed window's place, task-bar state, keys and button, message boxes and opening addresses.
#
#   backend_e2e.sh path/to/qt_backend_driver
#
# Exit code 77 (skipped) when Xvfb is not installed.

set -u
DRIVER=${1:?usage: backend_e2e.sh path/to/qt_backend_driver}
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed: skipped"; exit 77; }

HERE=$(cd "$(dirname "$0")" && pwd -P)
. "$HERE/../e2e/lib/desktop.sh"

FAILURES=0
check() {  # check "what" command...
    local what=$1; shift
    if "$@"; then echo "ok   - $what"; else echo "FAIL - $what"; FAILURES=$((FAILURES + 1)); fi
}

desktop_start || exit 1
desktop_fake_xdg_open || exit 1
WORK=$(desktop_temp_dir) || exit 1
OUT=$WORK/driver.out
mkfifo "$WORK/commands"
# In sanitizer builds: libdbus, which Qt uses on a real desktop, keeps one buffer to the end.
echo "leak:libdbus-1.so" >"$WORK/lsan.supp"
export LSAN_OPTIONS="suppressions=$WORK/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
exec 3<>"$WORK/commands"
"$DRIVER" <"$WORK/commands" >"$OUT" 2>"$ARTEFACT_DIR/driver.err" &
DRIVER_PID=$!
desktop_track_pid "$DRIVER_PID"

send() { echo "$*" >&3; sleep 0.3; }
mark() { wc -l <"$OUT"; }
# Lines of the driver's output after `mark`, pointer motion left out.
since() { tail -n +$(($1 + 1)) "$OUT" | grep -v '^pointer_moved'; }
has_since() { since "$1" | grep -q -- "$2"; }
lacks_since() { ! since "$1" | grep -q -- "$2"; }
wait_since() { desktop_wait_until 5 has_since "$1" "$2"; }
panel_pos() { local m; m=$(mark); send pos; since "$m" | sed -n 's/^pos //p' | tail -n 1; }
channel_near() {  # channel_near "#RRGGBB" "#RRGGBB" tolerance
    local a=$1 b=$2 t=$3 i
    for i in 1 3 5; do
        local x=$((16#${a:i:2})) y=$((16#${b:i:2}))
        ((x - y <= t && y - x <= t)) || return 1
    done
}

desktop_wait_until 10 grep -q '^panel ' "$OUT" || { echo "driver did not start"; cat "$ARTEFACT_DIR/driver.err"; exit 1; }
read -r PX PY < <(sed -n 's/^panel .* at \([0-9-]*\),\([0-9-]*\)$/\1 \2/p' "$OUT")
PANEL_XID=$(sed -n 's/^panel .* xid=\(0x[0-9a-f]*\) .*/\1/p' "$OUT")
desktop_find_window_by_pid "$DRIVER_PID" >/dev/null
sleep 0.5
desktop_screenshot 01-panel

# Centred 557 x 372 on the 1280 x 800 screen.
check "panel is centred" test "$PX,$PY" = "361,214"
check "panel carries the program's 128 x 128 icon" sh -c "xprop -id $PANEL_XID _NET_WM_ICON | grep -q 'Icon (128 x 128)'"
check "panel has an empty title" sh -c "xprop -id $PANEL_XID _NET_WM_NAME | grep -q '^_NET_WM_NAME(UTF8_STRING) = *\$'"

# An idle program must sleep: a busy loop would use about 300 ticks in these 3 seconds.
ticks() { awk '{print $14 + $15}' "/proc/$DRIVER_PID/stat"; }
T0=$(ticks); sleep 3; T1=$(ticks)
check "idle CPU over 3 s is at most 10 ticks (was $((T1 - T0)))" test $((T1 - T0)) -le 10

ROOT=$(desktop_pixel 5 5)
check "transparent margin shows the desktop ($(desktop_pixel $((PX + 1)) $((PY + 100))))" \
    test "$(desktop_pixel $((PX + 1)) $((PY + 100)))" = "$ROOT"
# White at alpha 204 over #3a6ea5: 0.8 * 255 + 0.2 * (58, 110, 165).
check "panel blends white at alpha 204 ($(desktop_pixel $((PX + 100)) $((PY + 250))))" \
    channel_near "$(desktop_pixel $((PX + 100)) $((PY + 250)))" "#D8E2ED" 3

m=$(mark)
desktop_click $((PX + 1)) $((PY + 100))
check "a click on a transparent pixel does not reach the window" lacks_since "$m" '^left_pressed'

m=$(mark)
desktop_click $((PX + 100)) $((PY + 250))
check "a plain click is a press" wait_since "$m" '^left_pressed window=1 x=100 y=250'
check "a plain click ends its move" wait_since "$m" '^move_ended window=1'
check "the move takes the release" lacks_since "$m" '^left_released'
check "a plain click leaves the window in place" test "$(panel_pos)" = "$PX,$PY"

m=$(mark)
desktop_drag $((PX + 100)) $((PY + 250)) $((PX + 160)) $((PY + 290))
check "a drag ends its move" wait_since "$m" '^move_ended window=1'
check "a drag of 60,40 moves the window by 60,40" test "$(panel_pos)" = "$((PX + 60)),$((PY + 40))"
desktop_screenshot 02-after-drag
PX=$((PX + 60)); PY=$((PY + 40))

send minimise
check "minimising makes the window iconic" desktop_wait_until 3 sh -c "xprop -id $PANEL_XID WM_STATE | grep -q Iconic"
send normal
check "showing it normally restores it" desktop_wait_until 3 sh -c "xprop -id $PANEL_XID WM_STATE | grep -q Normal"

# The framed window.
m=$(mark)
send framed
FRAMED=$(desktop_find_window_by_title "效果图   需要加群") || FRAMED=
check "the framed window appears with its title" test -n "$FRAMED"
sleep 0.5
desktop_screenshot 03-framed
FRAME=$(xwininfo -id "$FRAMED" -tree | awk '/Parent window id/ {print $4}')
read -r FX FY FW FH < <(desktop_frame_geometry "$FRAME")
check "outer size is 708 x 452 ($FW x $FH)" test "${FW}x${FH}" = "708x452"
check "outer place is centred ($FX,$FY)" test "$FX,$FY" = "286,174"
check "no task-bar entry" sh -c "xprop -id $FRAMED _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR"
check "owned by a hidden window" sh -c "xprop -id $FRAMED WM_TRANSIENT_FOR | grep -q 'window id'"
read -r CX CY CW CH < <(xwininfo -id "$FRAMED" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
# A frame announced wrongly before the show is put right only after it, with a visible jump.
SHOWN=$(since "$m" | sed -n 's/^framed .* size=\([0-9x]*\)$/\1/p')
check "the client had its final size when shown ($SHOWN, now ${CW}x${CH})" test "$SHOWN" = "${CW}x${CH}"
BX=$((CX + 464 + 60)); BY=$((CY + 296 + 20))

m=$(mark)
desktop_key Return
desktop_key shift+Escape
sleep 0.3
check "Return and Shift+Esc do nothing" test -z "$(since "$m")"

m=$(mark)
desktop_key space
check "Space clicks the focused button" wait_since "$m" '^control_clicked window=2 .*control=0x16012538'

m=$(mark)
xdotool mousemove "$BX" "$BY"; sleep 0.15; xdotool mousedown 1; sleep 0.15
xdotool mousemove $((BX - 200)) "$BY"; sleep 0.15; xdotool mouseup 1; sleep 0.3
check "a press released outside the button is no click" lacks_since "$m" '^control_clicked'

m=$(mark)
desktop_click "$BX" "$BY"
check "a click on the button is reported" wait_since "$m" '^control_clicked window=2'

m=$(mark)
desktop_click $((CX + 100)) $((CY + 50))
check "a press on a picture box is reported" wait_since "$m" '^control_pressed window=2 x=100 y=50 .*control=0x16012530'

check "the fake xdg-open got the address twice" \
    desktop_wait_until 3 test "$(grep -c '^https://jq.qq.com/?_wv=1027&k=Rw7nTb2L$' "$XDG_OPEN_LOG")" = 2

m=$(mark)
desktop_key Escape
check "Esc asks to close the framed window" wait_since "$m" '^close_requested window=2'
check "the framed window is gone" desktop_wait_until 3 sh -c "! xwininfo -id $FRAMED >/dev/null 2>&1"

# The message box.
m=$(mark)
send "box 信息：|如果失效，没有效果则可能是更新了"
BOX=$(desktop_find_window_by_title "信息：") || BOX=
check "the message box appears with its title" test -n "$BOX"
desktop_screenshot 04-message-box
desktop_key Return
check "Return dismisses the box" wait_since "$m" '^box_dismissed window=0 .*box=1 result=0'

# Alt+F4 on the panel: the driver then ends the process with code 0.
desktop_click $((PX + 100)) $((PY + 250))
m=$(mark)
desktop_key alt+F4
check "Alt+F4 asks to close the panel" wait_since "$m" '^close_requested window=1'
wait "$DRIVER_PID"; CODE=$?
check "the process ends with code 0 ($CODE)" test "$CODE" = 0

cp "$OUT" "$ARTEFACT_DIR/driver.out"
echo "$FAILURES failure(s)"
[[ $FAILURES -eq 0 ]]
