# The start of every end-to-end script of the real program: its binary from the first argument,
# the desktop and the program's own helpers, and exit code 77 (skipped) where the desktop tools
# are not installed. Sourced first, as `. "$(dirname "$0")/lib/script.sh" "$@"`.

set -u
BINARY=${1:?usage: $(basename "$0") path/to/showcase-panel}
HERE=$(cd "$(dirname "$0")" && pwd -P)
. "$HERE/lib/desktop.sh"
. "$HERE/lib/showcase.sh"
desktop_available || { echo "Xvfb, openbox, xcompmgr, hsetroot, xdotool or ImageMagick missing: skipped"; exit 77; }
