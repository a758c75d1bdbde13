#!/usr/bin/env bash
# bench/run.sh -- measures the figures users feel and prints one table of them to stdout.
#
#   bench/run.sh
#
# Builds what it needs in its own build directory (RelWithDebInfo; BENCH_BUILD_DIR, default
# build/bench), then measures, printing progress to stderr:
#   1. write to screen: a dot's selected flag and a banner picture written through
#      rt::write_unit_property until the kit has repainted and presented (Google Benchmark, pinned
#      to core 0, offscreen Qt, a backend that only counts presents);
#   2. start-up: exec to the second window's screenshots on screen, against a framed Qt window of
#      its size with the same title and button, and against a minimal translucent frameless Qt
#      window of the main window's size, BENCH_STARTUP_RUNS (default 12) interleaved runs each;
#   3. CPU while the carousel runs, over 60 s after the second window and the notice are gone;
#   4. private memory (Private_Dirty, with Anonymous beside it) at the end of that minute, from
#      /proc/PID/smaps_rollup, and the peak resident set over the run for information;
#   5. the carousel's steps and ticks against their plan over five cycles, in a second run, of
#      carousel_timing (the program with its banner's picture writes logged).
# 2 to 5 run on a private X desktop (Xvfb, openbox, xcompmgr from tests/e2e/lib/desktop.sh).
# Takes about three minutes. Goals are medians on this machine; nothing here fails a build.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$repo/build/bench}
startup_runs=${BENCH_STARTUP_RUNS:-12}
cycles=5

. "$repo/bench/lib/drive_program.sh"

bench_log "building in $build"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DSHOWCASE_PARTS=platform/runtime;platform/png;platform/pictures;platform/sim;platform/kit;platform/qt;assets;windows;app;bench" >&2
ninja -C "$build" showcase-panel write_to_screen_bench carousel_timing reference_window first_paint_probe >&2

BENCH_TMP=$(mktemp -d /tmp/bench.XXXXXX)
chmod 700 "$BENCH_TMP"
export ARTEFACT_DIR=$BENCH_TMP/desktop
. "$repo/tests/e2e/lib/desktop.sh"
cleanup() {
    local code=$?
    set +e  # desktop_stop's last wait reports the killed server's status
    desktop_stop
    rm -rf -- "$BENCH_TMP"
    exit "$code"
}
trap cleanup EXIT
stats() { python3 "$repo/bench/lib/stats.py" "$@"; }

# ---- 1. write to screen ---------------------------------------------------------------------
bench_log "1/5 write to screen (Google Benchmark, pinned to core 0)"
mkdir -m 700 "$BENCH_TMP/runtime"
XDG_RUNTIME_DIR=$BENCH_TMP/runtime taskset -c 0 "$build/bench/write_to_screen_bench" \
    --benchmark_out="$BENCH_TMP/write.json" --benchmark_out_format=json >&2
flag=$(stats write "$BENCH_TMP/write.json" BM_DotSelectedWrite)
picture=$(stats write "$BENCH_TMP/write.json" BM_BannerPictureWrite)
read -r flag_median _ flag_presents <<<"$flag"
read -r picture_median _ picture_presents <<<"$picture"

# ---- 2. start-up ----------------------------------------------------------------------------
desktop_start
trap cleanup EXIT  # desktop_start put its own in place
root_colour=${DESKTOP_ROOT_COLOUR#\#}
probe() { "$build/bench/first_paint_probe" --root "$root_colour" "$@"; }
# Each probe waits for the colour its window shows there once finished, learned from one
# unmeasured run that lets the window settle: the middle of each reference's fill, and for the
# program a spot inside its first screenshot, so that its figure counts the screenshots being on
# screen, not only the window's face.
probe_frameless() { probe --title "bench reference window" --at 278,186 "$@" -- "$build/bench/reference_window"; }
probe_framed() { probe --title "$PREVIEW_TITLE" --at 176,150 "$@" -- "$build/bench/reference_window" --framed; }
probe_program() { probe --title "$PREVIEW_TITLE" --at 176,150 "$@" -- "$build/app/showcase-panel"; }
declare -A expected
for who in frameless framed program; do
    line=$("probe_$who" --settle 3 2>>"$BENCH_TMP/program.log") || { bench_log "settling the $who failed"; exit 1; }
    expected[$who]=${line##*pixel=#}
    bench_log "  the $who shows #${expected[$who]} at its probe pixel once finished"
done
bench_log "2/5 start-up, $startup_runs runs each, interleaved"
for ((i = 1; i <= startup_runs; i++)); do
    for who in frameless framed program; do
        line=$("probe_$who" --expect "${expected[$who]}" 2>>"$BENCH_TMP/program.log") ||
            { bench_log "start-up probe of the $who failed"; exit 1; }
        bench_log "  run $i $who: $line"
        painted=${line#*painted_ms=}
        echo "${painted%% *}" >>"$BENCH_TMP/startup_$who"
    done
done
frameless_ms=$(stats median "$BENCH_TMP/startup_frameless")
framed_ms=$(stats median "$BENCH_TMP/startup_framed")
program_ms=$(stats median "$BENCH_TMP/startup_program")
ratio() { awk -v p="$1" -v r="$2" 'BEGIN { printf "%.2f", p / r }'; }
framed_ratio=$(ratio "$program_ms" "$framed_ms")
frameless_ratio=$(ratio "$program_ms" "$frameless_ms")

# ---- 3 and 4. CPU and memory, one run of the program ----------------------------------------
bench_log "3/5 and 4/5: CPU over 60 s and private memory 60 s after the main window shows (about 65 s)"
bench_start_past_preview "$build/app/showcase-panel"
pid=$BENCH_PID
cpu_from=$(bench_cpu_ticks "$pid") cpu_wall_from=$(bench_now)
bench_log "  main window up $(awk -v a="$BENCH_STARTED" -v b="$cpu_wall_from" 'BEGIN { printf "%.1f", b - a }') s after start"
bench_sleep_until "$cpu_wall_from" 60
cpu_to=$(bench_cpu_ticks "$pid") cpu_wall_to=$(bench_now)
read -r private_kb anonymous_kb <<<"$(bench_private_memory_kb "$pid")"
peak_kb=$(bench_peak_rss_kb "$pid")
bench_log "  at 60 s: Private_Dirty $private_kb kB, Anonymous $anonymous_kb kB, VmHWM $peak_kb kB"
bench_end_program "$pid"
cpu_per_minute=$(awk -v t="$((cpu_to - cpu_from))" -v hz="$(getconf CLK_TCK)" -v a="$cpu_wall_from" -v b="$cpu_wall_to" \
    'BEGIN { printf "%.3f", t / hz / ((b - a) / 60) }')
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }
private_mb=$(mb "$private_kb")

# ---- 5. carousel timing, one run of carousel_timing -----------------------------------------
bench_log "5/5 carousel timing over $cycles cycles (about 70 s)"
export CAROUSEL_TIMING_LOG=$BENCH_TMP/pictures.log
: >"$CAROUSEL_TIMING_LOG"
bench_start_past_preview "$build/bench/carousel_timing"
pid=$BENCH_PID
# Every cycle writes four pictures; the first write of the next cycle closes the last interval.
wanted=$((cycles * 4 + 1))
for ((t = 0; t < 900; t++)); do
    (($(wc -l <"$CAROUSEL_TIMING_LOG") >= wanted)) && break
    bench_running "$pid" || break
    sleep 0.1
done
bench_end_program "$pid"
unset CAROUSEL_TIMING_LOG
timing=$(stats carousel "$BENCH_TMP/pictures.log" "$cycles")
read -r timing_p99 timing_median timing_max timing_samples <<<"$timing"
read -r taken_median taken_p99 taken_max <<<"$(stats writes "$BENCH_TMP/pictures.log")"
bench_log "  the program's own picture writes, call to shown: median $taken_median ms, p99 $taken_p99 ms, max $taken_max ms"

# ---- the table ------------------------------------------------------------------------------
verdict() { awk -v m="$1" -v g="$2" 'BEGIN { print (m <= g ? "pass" : "FAIL") }'; }
ms() { awk -v v="$1" 'BEGIN { printf "%.4f", v }'; }
echo "showcase-panel benchmarks, $(date '+%Y-%m-%d %H:%M %Z'), $(nproc) cores (nproc)"
echo
echo "| figure | measured | goal | result |"
echo "|---|---|---|---|"
echo "| write to screen: a dot's selected flag, through rt::write_unit_property until presented (core 0) | median $(ms "$flag_median") ms | <= 0.1 ms | $(verdict "$flag_median" 0.1) |"
echo "| write to screen: a banner picture, the four banners in turn (core 0) | median $(ms "$picture_median") ms | <= 0.3 ms | $(verdict "$picture_median" 0.3) |"
echo "| start-up: exec to the second window's screenshots on screen, against a framed 708x452 Qt window with the same title and two-line button | median $program_ms ms vs $framed_ms ms: ${framed_ratio}x | <= 1.2x | $(verdict "$framed_ratio" 1.2) |"
echo "| start-up, the same against a minimal frameless translucent 557x372 Qt window (for information) | median $program_ms ms vs $frameless_ms ms: ${frameless_ratio}x | - | - |"
echo "| CPU while the carousel runs (60 s after the notice) | $cpu_per_minute CPU-s/min | <= 0.2 | $(verdict "$cpu_per_minute" 0.2) |"
echo "| private memory 60 s after the main window shows (smaps_rollup Private_Dirty; Anonymous $(mb "$anonymous_kb") MB) | $private_mb MB | <= 8 MB | $(verdict "$private_mb" 8) |"
echo "| peak resident set (VmHWM) over the same run (for information) | $(mb "$peak_kb") MB | - | - |"
echo "| carousel steps and ticks vs plan, $cycles cycles ($timing_samples samples; median $timing_median ms, max $timing_max ms) | p99 $timing_p99 ms | <= 5 ms | $(verdict "$timing_p99" 5) |"
bench_log "presents per write: flag $flag_presents, picture $picture_presents (each must be 1.00)"
