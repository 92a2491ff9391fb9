#!/usr/bin/env python3
"""Refreshes the pinned trace digests of tests/qa/pinned_replays.txt: reruns each named
run (all with --all) headless with the built game and writes its trace's digest (FNV-1a,
64 bits, as tests/qa/PinnedReplayTest.cpp computes it). Commit the new digests with a
one-line reason saying why the traces moved.

Usage: tools/pin_replays.py [--binary build/release/grumbo] (--all | NAME...)
"""
import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PINS = os.path.join(ROOT, "tests", "qa", "pinned_replays.txt")
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "qa")


def fnv1a64(data):
    h = 0xcbf29ce484222325
    for b in data:
        h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return f"{h:016x}"


def run_args(scene, seconds, seed, route):
    """The command line of a pinned run (without binary, data folder and trace)."""
    args = ["--headless", "--scene", scene, "--seconds", seconds, "--seed", seed]
    if route == "bot":
        return args + ["--bot"]
    return args + ["--input", os.path.join(FIXTURES, route + ".txt")]


def digest(binary, scene, seconds, seed, route):
    with tempfile.TemporaryDirectory() as d:
        trace = os.path.join(d, "trace.jsonl")
        subprocess.run([binary] + run_args(scene, seconds, seed, route) +
                       ["--data-dir", os.path.join(d, "data"), "--trace", trace], check=True)
        with open(trace, "rb") as f:
            return fnv1a64(f.read())


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "grumbo"))
    p.add_argument("--all", action="store_true")
    p.add_argument("names", nargs="*")
    a = p.parse_args()
    if not a.all and not a.names:
        p.error("name the runs to refresh, or --all")
    lines = open(PINS).read().splitlines()
    known = set()
    for i, line in enumerate(lines):
        if not line.strip() or line.startswith("#"):
            continue
        name, scene, seconds, seed, route, old = line.split()
        known.add(name)
        if a.all or name in a.names:
            new = digest(a.binary, scene, seconds, seed, route)
            lines[i] = " ".join([name, scene, seconds, seed, route, new])
            print(f"{name}: {old} -> {new}" if new != old else f"{name}: unchanged")
    missing = set(a.names) - known
    if missing:
        sys.exit("no pinned run called " + ", ".join(sorted(missing)))
    with open(PINS, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
