#!/usr/bin/env bash
# The real program on a system that gives no timerfd, which it needs to end its waits on time:
# it says so in one line and ends with exit code 1, before any window, instead of running on
# with waits that end late or never.
#
#   no_timerfd_test.sh path/to/showcase-panel path/to/no_timerfd.so

set -u
BINARY=${1:?usage: no_timerfd_test.sh path/to/showcase-panel path/to/no_timerfd.so}
SHIM=${2:?usage: no_timerfd_test.sh path/to/showcase-panel path/to/no_timerfd.so}
WORK=$(mktemp -d /tmp/no-timerfd.XXXXXX) || exit 1
chmod 700 "$WORK"
trap 'rm -rf -- "$WORK"' EXIT

# The sanitizer's run time must come first among the libraries; the shim comes before it here.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$WORK" \
    LD_PRELOAD="$SHIM" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    timeout 20 "$BINARY" >/dev/null 2>"$WORK/err"
code=$?
expected="showcase-panel: cannot make the timer that ends waits: Function not implemented"
if [[ $code != 1 ]]; then
    echo "FAIL - expected exit 1, saw $code; stderr: $(head -c 400 "$WORK/err")"
    exit 1
fi
if [[ $(cat "$WORK/err") != "$expected" ]]; then
    echo "FAIL - expected the one line '$expected' on stderr, saw '$(cat "$WORK/err")'"
    exit 1
fi
echo "ok   - exit 1 with: $expected"
