#!/usr/bin/env python3
"""Small calculations for bench/run.sh, one per subcommand; each prints its result on one line.

  stats.py median FILE               the median of the numbers in FILE, one a line
  stats.py write JSON NAME           "median_ms p99_ms presents_per_write" of a Google Benchmark run
  stats.py carousel LOG CYCLES       "p99 median max samples" of the carousel's |actual - plan|, in ms
  stats.py writes LOG                "median p99 max" of how long the logged picture writes took, in ms
"""
import json
import math
import statistics
import sys

STEP_MS = 3000    # the steps of a cycle follow its tick after 0, 3, 6 and 9 seconds
TICK_MS = 12000   # and each tick follows the one before after 12 seconds
STEPS = 4


def median(path):
    with open(path) as f:
        values = [float(line) for line in f if line.strip()]
    print(f"{statistics.median(values):.1f}")


def write(path, name):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    run = next(r for r in runs if r["name"].startswith(name) and r.get("run_type", "iteration") == "iteration")
    if run.get("error_occurred"):
        sys.exit(f"{name}: {run.get('error_message')}")
    print(f"{run['median_ms']:.4f} {run['p99_ms']:.4f} {run['presents_per_write']:.2f}")


def nearest_rank(values, fraction):
    ordered = sorted(values)
    return ordered[max(0, math.ceil(fraction * len(ordered)) - 1)]


def carousel(path, cycles):
    """Reads the picture log of carousel_timing: one write a line, with the microseconds when it
    began and when the kit had shown the picture, and the banner's index. A write counts at the
    time it was shown.

    Each cycle's tick time is its first step's write (banner 0). Its later steps are planned
    3, 6 and 9 s after that, and the next tick 12 s after it. Every step of `cycles` complete
    cycles counts, and every tick that has a tick before it, the tick after the last cycle too.
    """
    writes = []
    with open(path) as f:
        for line in f:
            _, shown, banner = line.split()
            writes.append((int(shown) / 1000.0, int(banner)))
    starts = [i for i, (_, banner) in enumerate(writes) if banner == 0]
    deviations = []
    ticks = []
    for i in starts:
        steps = writes[i:i + STEPS]
        if len(steps) < STEPS or [b for _, b in steps] != list(range(STEPS)):
            break  # the last cycle, cut short when the program was ended
        ticks.append(steps[0][0])
        if len(ticks) <= cycles:
            deviations += [abs(t - (steps[0][0] + k * STEP_MS)) for k, (t, _) in enumerate(steps) if k > 0]
    if len(ticks) < cycles:
        sys.exit(f"only {len(ticks)} complete cycles in {path}, {cycles} wanted")
    # The tick after the last measured cycle only needs its first write.
    if len(starts) > len(ticks):
        ticks.append(writes[starts[len(ticks)]][0])
    ticks = ticks[:cycles + 1]
    deviations += [abs(b - (a + TICK_MS)) for a, b in zip(ticks, ticks[1:])]
    print(f"{nearest_rank(deviations, 0.99):.2f} {statistics.median(deviations):.2f} "
          f"{max(deviations):.2f} {len(deviations)}")


def writes(path):
    """How long each picture write of carousel_timing's log took, from its call until shown."""
    with open(path) as f:
        taken = [(int(shown) - int(began)) / 1000.0 for began, shown, _ in (line.split() for line in f)]
    print(f"{statistics.median(taken):.3f} {nearest_rank(taken, 0.99):.3f} {max(taken):.3f}")


if __name__ == "__main__":
    command, *args = sys.argv[1:] or ["help"]
    if command == "median":
        median(*args)
    elif command == "write":
        write(*args)
    elif command == "carousel":
        carousel(args[0], int(args[1]))
    elif command == "writes":
        writes(*args)
    else:
        sys.exit(__doc__)
