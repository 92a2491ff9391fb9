#!/usr/bin/env python3
"""Writes the flyers' waypoint paths (data/scenes/parts/paths.json) from their readable
description in data/paths/flyers.txt, which explains the format, and the layout the game
reads them by (enemies/FlyerPathLayout.h: path ID ranges, the garden's waypoints, the
fewest points a path needs).

Each path becomes one object with a PathController and its points in the compact form
{"points": [x0, y0, x1, y1, ...]}, kept by the scene builder as the object's list of places. Path IDs:
  flower stealers, StealerPath0..68: block K (1..5, flower K) holds 7(K-1) .. 7(K-1)+5 on
    the first side and 35 + the same on the second; the seventh slot of a block (never
    drawn) repeats the block's first shape;
  splitting bees, SplitterPath0..28: 0..13 first side, 15..28 the mirror images, 14 a
    copy of 0;
  dashing bees, DasherPath0..30: 0..14 first side, 16..30 the mirror images, 15 a copy
    of 0.
Run from the repository root: tools/flyer_paths.py
"""
import json
import math
import re
import sys
from pathlib import Path

SOURCE = Path("data/paths/flyers.txt")
OUTPUT = Path("data/scenes/parts/paths.json")
LAYOUT = Path("enemies/FlyerPathLayout.h")

IN_FIELD_X = 2.05            # |x| of points over the garden stays within this
LOW, HIGH = -2.9, 2.4        # ... and y within these (clear of both HUD rows)
OFF_SCREEN_X = 2.6           # the first and last points lie at least this far out
MIN_LEG = 0.1                # over the garden a leg is longer than a frame's move
POINTS = 60                  # points of every path
ENTER_GARDEN = 12            # heading for this point (past 11) a flyer is over the garden
LEAVE_GARDEN = 55            # heading for this one it is on its way out
DASH_TO = 29                 # the dashing bee's fast leg ends at this point
LAST_EVENT = 56              # the last waypoint with an event
GARDEN = range(ENTER_GARDEN - 1, LEAVE_GARDEN)  # the points from which it is touchable
BLOCKS, BLOCK_STRIDE, BLOCK_PATHS = 5, 7, 6     # flower stealers' blocks of path IDs
STEALER_SECOND_SIDE = BLOCKS * BLOCK_STRIDE     # the second side's first stealer ID
COLOURS = {"stealer": [1, 0.85, 0.2, 1], "splitter": [0.4, 1, 0.4, 1],
           "dasher": [1, 0.4, 0.4, 1]}
COUNTS = {"stealer": 30, "splitter": 14, "dasher": 15}  # first-side paths per kind


def fail(where, what):
    raise SystemExit(f"{SOURCE}:{where}: {what}")


def coordinate(token, var, value, where):
    m = re.fullmatch(r"([A-Z]?)([+-]?(?:\d+(?:\.\d*)?|\.\d+)?)", token)
    if not m or (not m.group(1) and not m.group(2)):
        fail(where, f"bad coordinate '{token}'")
    if m.group(1) and m.group(1) != var:
        fail(where, f"'{m.group(1)}' is not this shape's variable {var}")
    base = value if m.group(1) else 0.0
    return base + (float(m.group(2)) if m.group(2) not in ("", "+", "-") else 0.0)


def parse(text):
    """Shapes in file order: (kind, name, var, values, [(legs, [raw tokens], line)])."""
    shapes = []
    for n, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        head = re.fullmatch(r"(\w+) (\w+) for ([A-Z]) = (.+)", line)
        if head:
            kind = head.group(1)
            if kind not in COUNTS:
                fail(n, f"unknown kind '{kind}'")
            values = [float(v) for v in head.group(4).split()]
            shapes.append((kind, head.group(2), head.group(3), values, []))
            continue
        section = re.fullmatch(r"(\d+)\s*:\s*(.+)", line)
        if not section or not shapes:
            fail(n, "expected a shape header or 'LEGS : x,y ...'")
        tokens = [p.split(",") for p in section.group(2).split()]
        if any(len(t) != 2 for t in tokens):
            fail(n, "points are x,y")
        shapes[-1][4].append((int(section.group(1)), tokens, n))
    return shapes


def catmull_rom(points, samples=64):
    """A dense polyline through `points` (a centripetal-free, uniform Catmull-Rom)."""
    if len(points) < 2:
        return points
    ext = [points[0]] + points + [points[-1]]
    out = [points[0]]
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        for s in range(1, samples + 1):
            t = s / samples
            out.append(tuple(0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t +
                                    (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t * t +
                                    (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t ** 3)
                             for k in (0, 1)))
    return out


def spread(line, legs):
    """legs + 1 points spread evenly by length along a polyline, both ends included."""
    lengths = [0.0]
    for a, b in zip(line, line[1:]):
        lengths.append(lengths[-1] + math.dist(a, b))
    total = lengths[-1]
    out, j = [], 0
    for i in range(legs + 1):
        want = total * i / legs
        while j < len(line) - 2 and lengths[j + 1] < want:
            j += 1
        seg = lengths[j + 1] - lengths[j]
        t = 0.0 if seg == 0 else (want - lengths[j]) / seg
        a, b = line[j], line[j + 1]
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def build(kind, name, var, value, sections):
    where = f"{kind} {name} {var}={value:g}"
    points = []
    for n, (legs, tokens, line) in enumerate(sections):
        ctrl = [(coordinate(x, var, value, line), coordinate(y, var, value, line))
                for x, y in tokens]
        if 0 < n < len(sections) - 1:  # the garden's sections: points kept in the field
            ctrl = [(max(-IN_FIELD_X, min(IN_FIELD_X, x)), max(LOW, min(HIGH, y)))
                    for x, y in ctrl]
        if points:
            ctrl = [points[-1]] + ctrl
        elif len(ctrl) < 2:
            fail(line, "the first section needs two points at least")
        part = spread(catmull_rom(ctrl), legs)
        points += part if not points else part[1:]
    if len(points) != POINTS:
        fail(sections[0][2], f"{where}: {len(points) - 1} legs, {POINTS - 1} wanted")
    for i in GARDEN:  # over the garden the curve is kept inside the field
        x, y = points[i]
        points[i] = (max(-IN_FIELD_X, min(IN_FIELD_X, x)), max(LOW, min(HIGH, y)))
    shortest = min(math.dist(points[i], points[i + 1])
                   for i in range(GARDEN.start, GARDEN.stop - 1))
    if shortest <= MIN_LEG:
        fail(sections[0][2], f"{where}: a leg over the garden is {shortest:.3f} long")
    for i in (0, len(points) - 1):
        if abs(points[i][0]) < OFF_SCREEN_X:
            fail(sections[0][2], f"{where}: point {i} is on screen")
    return [[round(x, 3) + 0.0, round(y, 3) + 0.0] for x, y in points]


def mirror(points):
    return [[-x + 0.0, y] for x, y in points]


def first_side(shapes):
    """The first-side paths of each kind, in file order."""
    paths = {k: [] for k in COUNTS}
    for kind, name, var, values, sections in shapes:
        for v in values:
            paths[kind].append(build(kind, name, var, v, sections))
    for kind, n in COUNTS.items():
        if len(paths[kind]) != n:
            raise SystemExit(f"{SOURCE}: {len(paths[kind])} {kind} paths, {n} wanted")
    return paths


def stealer_paths():
    """How many stealer IDs there are: the second side's last block holds no seventh slot."""
    return STEALER_SECOND_SIDE + BLOCK_STRIDE * (BLOCKS - 1) + BLOCK_PATHS


def stealer_ids(shapes):
    """ID -> points: shape v of block K (shapes list each block's five flowers in turn)."""
    by = {(v, k): shapes[v * BLOCKS + k] for v in range(BLOCK_PATHS) for k in range(BLOCKS)}
    ids = {}
    for k in range(BLOCKS):
        for slot in range(BLOCK_STRIDE):
            shape = slot if slot < BLOCK_PATHS else 0
            ids[BLOCK_STRIDE * k + slot] = by[(shape, k)]
            # The second side's block K passes flower K: the mirror of block 6-K.
            second = STEALER_SECOND_SIDE + BLOCK_STRIDE * k + slot
            if second < stealer_paths():
                ids[second] = mirror(by[(shape, BLOCKS - 1 - k)])
    return [ids[i] for i in range(stealer_paths())]


def mirrored_ids(paths):
    n = len(paths)
    return paths + [paths[0]] + [mirror(p) for p in paths]


def layout():
    """The C++ header of the path layout, formatted as the tree's .clang-format wants it."""
    stealer_side_one = BLOCK_STRIDE * (BLOCKS - 1) + BLOCK_PATHS
    rows = [
        ("kPoints", POINTS, "points of every path"),
        ("kEnterGarden", ENTER_GARDEN, "heading for this point a flyer is over the garden"),
        ("kLeaveGarden", LEAVE_GARDEN, "heading for this one it is on its way out"),
        ("kDashTo", DASH_TO, "the dashing bee's fast leg ends at this point"),
        ("kMinPoints", LAST_EVENT + 1, "a shorter path misses a waypoint event"),
        None,
        ("kBlocks", BLOCKS, "a block of paths per flower of the garden"),
        ("kBlockStride", BLOCK_STRIDE, "path IDs between the starts of two blocks"),
        ("kBlockPaths", BLOCK_PATHS, "IDs of a block a stealer draws from"),
        ("kStealerSecondSide", STEALER_SECOND_SIDE, "the second side's first stealer ID"),
        ("kStealerPathsSideOne", stealer_side_one, "stealer IDs a first-side flyer may draw"),
        ("kStealerPaths", stealer_paths(), "stealer IDs in all"),
    ]
    for name, kind in (("Splitter", "splitter"), ("Dasher", "dasher")):
        n = COUNTS[kind]
        rows += [None,
                 (f"k{name}SideOne", n, f"{kind} IDs 0 to {n - 1} on the first side"),
                 (f"k{name}SecondSide", n + 1, f"the second side's IDs from here"),
                 (f"k{name}Paths", 2 * n + 1, f"{kind} IDs in all")]
    out = ["// Written by tools/flyer_paths.py beside data/scenes/parts/paths.json: the layout",
           "// of the flyers' paths. Change the tool and rerun it, never this file.",
           "#pragma once", "", "namespace flyer_paths {", ""]
    blocks = [[]]
    for r in rows:
        if r is None:
            blocks.append([])
        else:
            blocks[-1].append((f"constexpr int {r[0]} = {r[1]};", r[2]))
    for i, block in enumerate(blocks):
        width = max(len(decl) for decl, _ in block)  # comments aligned within a block
        out += [""] * (i > 0) + [f"{decl:<{width}}  // {what}" for decl, what in block]
    out += ["", "}  // namespace flyer_paths", ""]
    return "\n".join(out)


def main():
    if len(sys.argv) > 1:
        raise SystemExit("usage: tools/flyer_paths.py")
    paths = first_side(parse(SOURCE.read_text()))
    families = [("StealerPath", "stealer", stealer_ids(paths["stealer"])),
                ("SplitterPath", "splitter", mirrored_ids(paths["splitter"])),
                ("DasherPath", "dasher", mirrored_ids(paths["dasher"]))]
    lines = ['{', '  "objects": [', '    {"name": "FlyerPaths", "children": [']
    entries = []
    for prefix, kind, ids in families:
        for i, pts in enumerate(ids):
            comp = json.dumps([{"type": "PathController", "rayColor": COLOURS[kind]}])
            entries.append(f'      {{"name": "{prefix}{i}", "components": {comp},\n'
                           f'        "points": {json.dumps([c for p in pts for c in p], separators=(",", ":"))}}}')
    lines.append(",\n".join(entries))
    lines += ['    ]}', '  ]', '}']
    OUTPUT.write_text("\n".join(lines) + "\n")
    LAYOUT.write_text(layout())


if __name__ == "__main__":
    main()
