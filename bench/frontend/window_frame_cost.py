#!/usr/bin/env python3
"""The window's cost per drawn frame of a level in flight, under a virtual
display: runs build/bombrun in its window under xvfb-run with the example
flight (data/flight.input.txt), reads the CPU time of the program's main
thread and of its other threads (the software rasterizer's) from /proc at
FROM and TO seconds of the run (the level is in flight in between) and
divides by the frames the window drew at 60 per second.

    python3 bench/frontend/window_frame_cost.py [--build build] [--from 6] [--to 26]

Goal: under 4 ms of main-thread CPU per drawn frame."""

import argparse
import os
import subprocess
import sys
import tempfile
import time

GOAL_MS = 4.0


def thread_ticks(pid, tid):
    with open(f"/proc/{pid}/task/{tid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def sample(pid):
    main = thread_ticks(pid, pid)
    others = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        if int(tid) != pid:
            try:
                others += thread_ticks(pid, tid)
            except OSError:
                pass  # a thread that just ended
    return time.monotonic(), main, others


def inner(args):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    exe = os.path.join(root, args.build, "bombrun")
    script = os.path.join(root, "data", "flight.input.txt")
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        proc = subprocess.Popen([exe, "--seconds", str(args.to + 2), "--input", script, "--data-dir", data],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        start = time.monotonic()
        time.sleep(getattr(args, "from"))
        t0, main0, others0 = sample(proc.pid)
        time.sleep(max(0.0, args.to - (time.monotonic() - start)))
        t1, main1, others1 = sample(proc.pid)
        proc.wait()
    hz = os.sysconf("SC_CLK_TCK")
    frames = (t1 - t0) * 60.0
    main_ms = (main1 - main0) / hz * 1000.0 / frames
    others_ms = (others1 - others0) / hz * 1000.0 / frames
    print(f"window frame of a level in flight ({frames:.0f} frames): main thread {main_ms:.2f} ms per frame "
          f"(goal: under {GOAL_MS:g} ms), other threads {others_ms:.2f} ms")
    return 0 if proc.returncode == 0 else 1


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", default="build")
    p.add_argument("--from", type=float, default=6.0)
    p.add_argument("--to", type=float, default=26.0)
    p.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    args = p.parse_args()
    if args.inner:
        return inner(args)
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1024x1024x24", sys.executable, os.path.abspath(__file__), "--inner",
           "--build", args.build, "--from", str(getattr(args, "from")), "--to", str(args.to)]
    return subprocess.call(cmd)


if __name__ == "__main__":
    sys.exit(main())
