#!/usr/bin/env python3
"""Runs every test of a GoogleTest program in shards side by side.

Each test lands in exactly one shard; each shard runs in its own process and
twice over (--gtest_repeat=2), so state a test leaves behind for its own
second run or for the next test of its shard cannot hide. The shards are
made from the tests' times in an earlier run (a GoogleTest JSON report, such
as the normal build's run of all tests in one process): shards of about
equal time, a test longer than that alone, the longest shards first, so the
run does not end waiting for one long shard. Without such a report every
test counts the same.

  run-test-shards.py PROGRAM LOG_DIR [--times REPORT.json] [--jobs N]

Prints one line per failed shard and its log's tail, and at the end how
many shard runs passed. Exits non-zero when any shard fails, when a shard
runs another number of tests than it was given, or when no test is listed.
"""

import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
from pathlib import Path


def list_tests(program):
    out = subprocess.run([program, "--gtest_list_tests"], check=True, capture_output=True, text=True).stdout
    tests = []
    suite = None
    for line in out.splitlines():
        if not line.strip():
            continue
        name = line.split("#", 1)[0].strip()
        if line.startswith(" "):
            tests.append(suite + name)
        else:
            suite = name
    return tests


def read_times(path):
    times = {}
    if not path or not Path(path).is_file():
        return times
    try:
        report = json.loads(Path(path).read_text())
        for suite in report.get("testsuites", []):
            for test in suite.get("testsuite", []):
                seconds = float(str(test.get("time", "0")).rstrip("s") or 0)
                times[suite["name"] + "." + test["name"]] = seconds
    except (OSError, ValueError, KeyError) as e:
        print(f"run-test-shards: cannot read the times in {path} ({e}); every test counts the same")
        return {}
    return times


def make_shards(tests, times, jobs):
    known = [t for t in times.values() if t > 0]
    typical = sorted(known)[len(known) // 2] if known else 1.0
    # Starting a process costs about as much as a typical test or two.
    cost = {t: times.get(t, typical) + typical for t in tests}
    total = sum(cost.values())
    # About four shards per worker: small enough to even out at the end.
    target = total / (jobs * 4)
    shards = []
    current, current_cost = [], 0.0
    for t in sorted(tests, key=lambda name: -cost[name]):
        if cost[t] >= target:
            shards.append(([t], cost[t]))
            continue
        current.append(t)
        current_cost += cost[t]
        # A filter of a few hundred names stays far below the length one
        # argument may have.
        if current_cost >= target or len(current) >= 200:
            shards.append((current, current_cost))
            current, current_cost = [], 0.0
    if current:
        shards.append((current, current_cost))
    shards.sort(key=lambda s: -s[1])
    return [s[0] for s in shards]


def run_shard(program, log, tests):
    args = [program, "--gtest_brief=1", "--gtest_repeat=2", "--gtest_filter=" + ":".join(tests)]
    with open(log, "w") as out:
        rc = subprocess.run(args, stdout=out, stderr=subprocess.STDOUT).returncode
    text = Path(log).read_text(errors="replace")
    ran = [int(n) for n in re.findall(r"^\[==========\] (\d+) tests? from", text, re.M)]
    ok = rc == 0 and ran == [len(tests), len(tests)]
    return ok, rc, ran


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("log_dir")
    parser.add_argument("--times")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    a = parser.parse_args()

    tests = list_tests(a.program)
    if not tests:
        print(f"run-test-shards: {a.program} lists no tests")
        return 1
    if any(c in t for t in tests for c in ":*?-"):
        print("run-test-shards: a test name holds a character of GoogleTest's filter syntax")
        return 1
    shards = make_shards(tests, read_times(a.times), a.jobs)
    assert sorted(t for s in shards for t in s) == sorted(tests)
    log_dir = Path(a.log_dir)
    log_dir.mkdir(parents=True, exist_ok=True)
    for old in log_dir.glob("shard-*.log"):
        old.unlink()

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        runs = {pool.submit(run_shard, a.program, log_dir / f"shard-{i}.log", s): i for i, s in enumerate(shards)}
        for done in concurrent.futures.as_completed(runs):
            i = runs[done]
            ok, rc, ran = done.result()
            if not ok:
                print(f"shard {i} failed (exit code {rc}, ran {ran} of {len(shards[i])} tests, twice over)")
                failed.append(i)
    for i in sorted(failed):
        lines = (log_dir / f"shard-{i}.log").read_text(errors="replace").splitlines()
        print(f"--- {log_dir}/shard-{i}.log")
        print("\n".join(lines[-60:]))
    print(f"{2 * (len(shards) - len(failed))} of {2 * len(shards)} shard runs passed "
          f"({len(tests)} tests in {len(shards)} shards, {a.jobs} at a time)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
