#!/usr/bin/env python3
"""Boot to the first level scene, headless: the wall time from starting
build/bombrun to its `scene-load index=1` trace line, best, first quartile
and median of N runs, printed beside the goal of under 30 ms.

    python3 bench/boot_time.py [--build build] [--runs 20]

Two boots are measured: a player's boot (the data folder exists from an
earlier run, so the preferences database and the save files are there) and
the first boot on an empty data folder, which also creates the database and
writes the first save files, each flushed to the disk (their time is the
disk's, not the program's; run it on a quiet disk to compare)."""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

GOAL_MS = 30.0


def boot_ms(exe, data_dir):
    start = time.monotonic()
    proc = subprocess.Popen([exe, "--headless", "--frames", "5", "--trace", "--data-dir", data_dir],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    took = None
    for line in proc.stdout:
        if line.startswith("scene-load index=1"):
            took = (time.monotonic() - start) * 1000.0
            break
    proc.stdout.close()
    proc.wait()
    if took is None:
        sys.exit("bombrun never loaded the first level scene")
    return took


def report(name, times):
    times = sorted(times)
    first_quartile = statistics.quantiles(times, n=4)[0] if len(times) > 1 else times[0]
    print(f"{name}: best {times[0]:.1f} ms, first quartile {first_quartile:.1f} ms, "
          f"median {statistics.median(times):.1f} ms over {len(times)} runs (goal: under {GOAL_MS:g} ms)")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", default="build")
    p.add_argument("--runs", type=int, default=20)
    args = p.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    exe = os.path.join(root, args.build, "bombrun")
    with tempfile.TemporaryDirectory() as top:
        kept = os.path.join(top, "kept")
        os.mkdir(kept)
        boot_ms(exe, kept)  # the earlier run that made the data folder
        report("boot to the first level scene, data folder from an earlier run",
               [boot_ms(exe, kept) for _ in range(args.runs)])
        fresh = []
        for i in range(args.runs):
            d = os.path.join(top, f"fresh{i}")
            os.mkdir(d)
            fresh.append(boot_ms(exe, d))
        report("boot to the first level scene, empty data folder (first boot)", fresh)
    return 0


if __name__ == "__main__":
    sys.exit(main())
