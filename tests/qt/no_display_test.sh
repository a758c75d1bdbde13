#!/usr/bin/env bash
# The real program where no window can be shown: without a display, or with one that has no
# server behind it, it says which display it could not open in one line and ends with exit code
# 1 (Qt alone aborts with advice to reinstall). Qt's offscreen platform needs no display and
# must still start.
#
#   no_display_test.sh path/to/showcase-panel

set -u
BINARY=${1:?usage: no_display_test.sh path/to/showcase-panel}
WORK=$(mktemp -d /tmp/no-display.XXXXXX) || exit 1
chmod 700 "$WORK"
trap 'rm -rf -- "$WORK"' EXIT

# A display number with no server (nor a lock file of one that is starting).
for ((n = 500; n < 600; n++)); do
    [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]] && break
done
NO_SERVER=":$n"

# name        environment (env arguments, unsettings first)                        expected: exit code and line,
#                                                                   or "running" after 3 s
CASES=(
    "unset|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|1|showcase-panel: no display: DISPLAY is not set, nor WAYLAND_DISPLAY"
    "unset-xcb|-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb|1|showcase-panel: no display: DISPLAY is not set"
    "no-server|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$NO_SERVER|1|showcase-panel: cannot open display \"$NO_SERVER\""
    "no-server-xcb|DISPLAY=$NO_SERVER QT_QPA_PLATFORM=xcb|1|showcase-panel: cannot open display \"$NO_SERVER\""
    "no-compositor|-u DISPLAY WAYLAND_DISPLAY=nothing-here QT_QPA_PLATFORM=wayland|1|showcase-panel: cannot reach the Wayland display \"nothing-here\""
    "offscreen|-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen|running|"
)

FAILURES=0
fail() { echo "FAIL - $*"; FAILURES=$((FAILURES + 1)); }

for case in "${CASES[@]}"; do
    IFS='|' read -r name environment expected line <<<"$case"
    read -ra settings <<<"$environment"
    out=$WORK/$name.err
    env "${settings[@]}" XDG_RUNTIME_DIR="$WORK" "$BINARY" >/dev/null 2>"$out" &
    pid=$!
    for ((tries = 30; tries > 0; tries--)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" 2>/dev/null
        code=running
    else
        wait "$pid"
        code=$?
    fi
    if [[ $code != "$expected" ]]; then
        fail "$name: expected exit $expected, saw $code; stderr: $(head -c 400 "$out")"
    elif [[ $expected != running && $(cat "$out") != "$line" ]]; then
        fail "$name: expected the one line '$line' on stderr, saw '$(cat "$out")'"
    elif [[ $expected == running ]] && grep -q '^showcase-panel: ' "$out"; then
        fail "$name: ran, but said $(grep '^showcase-panel: ' "$out")"
    else
        echo "ok   - $name (exit $code)"
    fi
done
echo "$FAILURES failure(s)"
((FAILURES == 0))
