#!/usr/bin/env python3
"""Writes the caterpillars' tree paths and their spawners from the readable description
in data/paths/caterpillars.txt, which explains the format:
  data/scenes/parts/catterpaths.json   CatterPath0..5, each a PathController with its
                                       points in the compact form {"points": [x0, y0, x1, y1, ...]}
  data/scenes/parts/caterpillars.json  the six spawners of the tree scenes, on point 0
  data/scenes/parts/caterpillars2.json the six spawners of the ground scene, on their
                                       floors at the ground points
Path indices as the caterpillar takes them from its typePath: row 1 right 0, left 1;
row 2 left 2, right 3; row 3 left 4, right 5.
Run from the repository root: tools/catter_paths.py
"""
import json
import re
import sys
from pathlib import Path

SOURCE = Path("data/paths/caterpillars.txt")
PARTS = Path("data/scenes/parts")
REACH = 0.2
COLOUR = [0.6, 1, 0.3, 1]

# (row, side) -> (path index, spawner class); side 1 is the right-hand tree.
SLOTS = {
    (1, 1): (0, "SpawnerCatterRight1_type1"), (1, -1): (1, "SpawnerCatterLeft1_type1"),
    (2, -1): (2, "SpawnerCatterLeft1_type2"), (2, 1): (3, "SpawnerCatterRight1_type2"),
    (3, -1): (4, "SpawnerCatterLeft2"), (3, 1): (5, "SpawnerCatterRight2"),
}
LINE = re.compile(r"row (\d): hole (\S+),(\S+) +tip (\S+),(\S+) +floor (\S+) +creep (.+?) +ground (\S+)")


def parse(text):
    """Row -> ((hole, tip, floor, [creep x ...]), ground x) for the right-hand tree."""
    rows = {}
    for n, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        m = LINE.fullmatch(line)
        if not m:
            raise SystemExit(f"{SOURCE}:{n}: expected 'row N: hole X,Y tip X,Y floor Y creep X ... ground X'")
        row = int(m.group(1))
        if row not in (1, 2, 3) or row in rows:
            raise SystemExit(f"{SOURCE}:{n}: row {row} is not a new row of 1 to 3")
        v = [float(m.group(i)) for i in range(2, 7)]
        creep = [float(x) for x in m.group(7).split()]
        if not creep:
            raise SystemExit(f"{SOURCE}:{n}: at least one creep point")
        rows[row] = (((v[0], v[1]), (v[2], v[3]), v[4], creep), float(m.group(8)))
    if sorted(rows) != [1, 2, 3]:
        raise SystemExit(f"{SOURCE}: rows 1, 2 and 3 wanted")
    return rows


def points(hole, tip, floor, creep):
    """The right-hand tree's points of one row."""
    (hx, hy), (tx, ty) = hole, tip
    out = [hole]
    for t in (1 / 3, 2 / 3):
        out.append((hx + (tx - hx) * t, hy + (ty - hy) * t))
    out += [tip, (tx, (ty + floor) / 2), (tx, floor - REACH)]
    out += [(x, floor) for x in creep]
    return out


def rounded(pts, side):
    return [[round(x * side, 3) + 0.0, round(y, 3) + 0.0] for x, y in pts]


def paths(rows):
    """Path index -> (row, side, points)."""
    out = {}
    for (row, side), (index, _) in SLOTS.items():
        line, ground = rows[row]
        start = rounded([(ground, line[2])], side)[0]
        out[index] = (row, side, rounded(points(*line), side), start)
    return dict(sorted(out.items()))


def write_part(name, objects):
    lines = ['{', '  "objects": [']
    lines.append(",\n".join(f"    {o}" for o in objects))
    lines += ['  ]', '}']
    (PARTS / f"{name}.json").write_text("\n".join(lines) + "\n")


def main():
    if len(sys.argv) > 1:
        raise SystemExit("usage: tools/catter_paths.py")
    by_index = paths(parse(SOURCE.read_text()))
    comp = json.dumps([{"type": "PathController", "rayColor": COLOUR}])
    write_part("catterpaths", [
        f'{{"name": "CatterPath{i}", "components": {comp},\n'
        f'      "points": {json.dumps([c for p in pts for c in p], separators=(",", ":"))}}}'
        for i, (_, _, pts, _) in by_index.items()])
    for name, ground in (("caterpillars", False), ("caterpillars2", True)):
        objects = []
        for (row, side), (index, cls) in sorted(SLOTS.items(), key=lambda s: s[1][0]):
            _, _, pts, start = by_index[index]
            x, y = start if ground else pts[0]
            objects.append(f'{{"name": "{cls}", "position": [{x}, {y}], '
                           f'"components": [{{"type": "{cls}", "catter": "Catterpilla"}}]}}')
        write_part(name, objects)


if __name__ == "__main__":
    main()
