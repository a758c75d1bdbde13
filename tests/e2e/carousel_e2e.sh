#!/usr/bin/env bash
# The real program's banner carousel on a private X desktop (Xvfb, openbox, xcompmgr): the banner
# and the four dots are sampled from the screen for about 26 s with the pointer away from the
# window. The pictures must come in the carousel's order, one every 3 s, the first step 3 s after
# the first tick (4 s after the start), and the one marked dot must always be the one that belongs
# to the picture shown.
#
#   carousel_e2e.sh path/to/showcase-panel
#
# The samples are kept in $ARTEFACT_DIR/samples.txt. Exit code 77 (skipped) when the desktop tools
# are not installed.

. "$(dirname "$0")/lib/script.sh" "$@"

SAMPLING_MS=26000
STEP_MS=3000
FIRST_STEP_MS=7000  # the first tick 4 s after the start, its second picture 3 s later
JITTER_MS=700

desktop_start || exit 1
xdotool mousemove 5 5  # a dot under the pointer would choose the picture itself
showcase_launch "$BINARY" || exit 1
showcase_reach_main_window || exit 1
xdotool mousemove 5 5
desktop_screenshot_area 01-first-view "$MAIN_X" "$MAIN_Y" "$SHOWCASE_WIDTH" "$SHOWCASE_HEIGHT"

# --- Sampling -------------------------------------------------------------------------------------
# Each sample: milliseconds since the launch, the banner's picture, the indices of the dots whose
# centre is dark (the mark), then the sampled colours.
RECTS=("$SHOWCASE_BANNER_SAMPLE")
for left in "${SHOWCASE_DOT_LEFTS[@]}"; do
    RECTS+=("1x1+$((left + SHOWCASE_DOT_CENTRE_DX))+$((SHOWCASE_DOT_TOP + SHOWCASE_DOT_CENTRE_DY))")
done
is_dark() {
    local c=$1
    (((16#${c:1:2} + 16#${c:3:2} + 16#${c:5:2}) / 3 < 80))
}
SAMPLES=$ARTEFACT_DIR/samples.txt
: >"$SAMPLES"
end=$(($(desktop_now_ms) + SAMPLING_MS))
while (($(desktop_now_ms) < end)); do
    t=$(showcase_elapsed_ms)
    mapfile -t colours < <(desktop_area_colours "$MAIN_X" "$MAIN_Y" "$SHOWCASE_WIDTH" 180 "${RECTS[@]}")
    ((${#colours[@]} == 5)) || { echo "$t unreadable - ${colours[*]}" >>"$SAMPLES"; continue; }
    marked=""
    for i in 0 1 2 3; do is_dark "${colours[i + 1]}" && marked+=$i; done
    echo "$t $(showcase_picture_of_colour "${colours[0]}") ${marked:--} ${colours[*]}" >>"$SAMPLES"
    sleep 0.1
done
desktop_screenshot_area 02-last-view "$MAIN_X" "$MAIN_Y" "$SHOWCASE_WIDTH" "$SHOWCASE_HEIGHT"
showcase_close_with_red_dot

# --- What the samples show ------------------------------------------------------------------------
mapfile -t SAMPLE_LINES <"$SAMPLES"
desktop_check "about 2 samples a second or more (${#SAMPLE_LINES[@]} in $((SAMPLING_MS / 1000)) s)" \
    test "${#SAMPLE_LINES[@]}" -ge $((SAMPLING_MS / 500))

T=() PIC=() MARK=()
for line in "${SAMPLE_LINES[@]}"; do
    read -r t picture marked _ <<<"$line"
    T+=("$t") PIC+=("$picture") MARK+=("$marked")
done
n=${#T[@]}

unknown=""
for ((i = 0; i < n; i++)); do
    [[ ${PIC[i]} == unknown || ${PIC[i]} == unreadable ]] && unknown+="${T[i]}ms "
done
desktop_expect "every sample shows one of the four pictures (samples that do not)" "" "$unknown"

# Runs of equal pictures; a change is placed midway between the samples on either side of it.
RUN_PIC=("${PIC[0]}") RUN_START=("${T[0]}")
for ((i = 1; i < n; i++)); do
    if [[ ${PIC[i]} != "${PIC[i - 1]}" ]]; then
        RUN_PIC+=("${PIC[i]}")
        RUN_START+=($(((T[i - 1] + T[i]) / 2)))
    fi
done
sequence=""
for ((r = 0; r < ${#RUN_PIC[@]}; r++)); do sequence+="${RUN_PIC[r]}@${RUN_START[r]} "; done
echo "pictures seen (name@ms after the launch; the first from the first sample): $sequence"

desktop_check "at least 6 picture changes in $((SAMPLING_MS / 1000)) s (saw $((${#RUN_PIC[@]} - 1)))" \
    test "${#RUN_PIC[@]}" -ge 7

out_of_order=""
for ((r = 1; r < ${#RUN_PIC[@]}; r++)); do
    before=$(showcase_picture_index "${RUN_PIC[r - 1]}")
    after=$(showcase_picture_index "${RUN_PIC[r]}")
    ((before >= 0 && after == (before + 1) % 4)) || out_of_order+="${RUN_PIC[r - 1]}->${RUN_PIC[r]} "
done
desktop_expect "pictures follow slide1 -> slide2 -> group -> slide4 -> slide1 (changes out of order)" "" "$out_of_order"

uneven=""
for ((r = 2; r < ${#RUN_PIC[@]}; r++)); do
    gap=$((RUN_START[r] - RUN_START[r - 1]))
    ((gap >= STEP_MS - JITTER_MS && gap <= STEP_MS + JITTER_MS)) || uneven+="${RUN_PIC[r - 1]}:${gap}ms "
done
desktop_expect "each picture stays ${STEP_MS} ms +-${JITTER_MS} (pictures that did not)" "" "$uneven"

# The dot marked with each sample is the picture's own; a sample right next to a change may catch
# the picture and the marks half written.
mismatched=""
for ((i = 0; i < n; i++)); do
    index=$(showcase_picture_index "${PIC[i]}")
    [[ ${MARK[i]} == "$index" ]] && continue
    if ((i > 0 && i < n - 1)) && [[ ${PIC[i - 1]} != "${PIC[i]}" || ${PIC[i + 1]} != "${PIC[i]}" ]]; then
        continue
    fi
    mismatched+="${T[i]}ms:${PIC[i]}/dots-${MARK[i]} "
done
desktop_expect "exactly one dot is marked, the picture's own, left to right (samples where not)" "" "$mismatched"

# The first view and the first step: only when the start sequence was over before the first tick,
# as it normally is; otherwise a cycle ran behind the preview or the notice and moved them on.
if ((SHOWCASE_MAIN_SEEN_MS < 3500)); then
    desktop_expect "the first view shows slide1 with the leftmost dot marked" "slide1 0" "${PIC[0]} ${MARK[0]}"
    first_change=${RUN_START[1]:-none}
    # The timer is armed after the launch and before the preview is seen.
    latest=$((SHOWCASE_PREVIEW_SEEN_MS + FIRST_STEP_MS + JITTER_MS))
    earliest=$((FIRST_STEP_MS - JITTER_MS))
    desktop_check "the first change comes ${FIRST_STEP_MS} ms after the start (within ${earliest}..${latest} ms; saw ${first_change})" \
        test "${first_change}" != none -a "${first_change}" -ge "$earliest" -a "${first_change}" -le "$latest"
else
    echo "note - the main window came only ${SHOWCASE_MAIN_SEEN_MS} ms after the launch: first-view checks left out"
fi

desktop_checks_passed
