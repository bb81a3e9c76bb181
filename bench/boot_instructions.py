#!/usr/bin/env python3
"""Boot to the first level scene, counted in instructions: runs
build/bombrun --headless under callgrind, dumping the counts after every
scene load, and prints the instructions from process start to the end of
the load of build index 1 (the `scene-load index=1` trace line), and those
of each scene load on the way. Instruction counts do not depend on the
machine's load, so they compare two builds where wall times are too noisy.

    python3 bench/boot_instructions.py [--build build]"""

import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", default="build")
    args = p.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    exe = os.path.join(root, args.build, "bombrun")
    with tempfile.TemporaryDirectory() as top:
        data = os.path.join(top, "data")
        os.mkdir(data)
        subprocess.run([exe, "--headless", "--frames", "5", "--data-dir", data], cwd=root,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)  # the earlier run
        out = os.path.join(top, "cg")
        trace = subprocess.run(["valgrind", "--tool=callgrind", "--dump-after=eng::SceneFlow::LoadPath*",
                                f"--callgrind-out-file={out}", exe, "--headless", "--frames", "5", "--trace",
                                "--data-dir", data], cwd=root, capture_output=True, text=True, check=True).stdout
        loads = [line.split()[1] for line in trace.splitlines() if line.startswith("scene-load ")]
        if "index=1" not in loads:
            sys.exit("bombrun never loaded the first level scene")
        dumps = sorted(glob.glob(out + ".*"), key=lambda f: int(f.rsplit(".", 1)[1]))
        counts = []
        for f in dumps:
            with open(f) as text:
                counts.append(int(re.search(r"^summary: (\d+)", text.read(), re.M).group(1)))
        upto = loads.index("index=1") + 1
        for load, n in zip(loads[:upto], counts):
            print(f"  up to the end of scene-load {load}, since the line above: {n / 1e6:.1f} M instructions")
        print(f"boot to the first level scene: {sum(counts[:upto]) / 1e6:.1f} M instructions")
    return 0


if __name__ == "__main__":
    sys.exit(main())
