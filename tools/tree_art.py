#!/usr/bin/env python3
"""Writes the trees the caterpillars crawl through, data/art/trees.art: one sprite,
"trees/right", the tree at the right-hand edge of the play field; the left-hand tree is
the same picture mirrored (flipX). Its branches follow the caterpillars' paths in
data/paths/caterpillars.txt (read with tools/catter_paths.py), so a caterpillar crawls
along the top of a branch from a hole in the trunk to the branch's tip.

The picture's top-left pixel is its pivot; the scene puts it at world (LEFT, TOP). The
trunk stands on the bottom floor; the colours are dark and muted like the backdrops, so
the caterpillars, sprays and flyers stay easy to see in front of it.
Run from the repository root:
    tools/tree_art.py            writes the file
    tools/tree_art.py --png DIR  also writes a PNG preview to DIR
"""
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from pixelart import Canvas, dither, write_art, write_png, png_dir_from_args  # noqa: E402
import catter_paths  # noqa: E402

PX = 32                      # art pixels a unit
LEFT, TOP = 0.3125, 1.40625  # world place of the picture's top-left corner
RIGHT, BOTTOM = 2.25, -2.9   # the field's edge and the bottom floor
W = round((RIGHT - LEFT) * PX)
H = round((TOP - BOTTOM) * PX)

BARK = ("2a1a10", "3e2818", "553822")  # shadow, bark, lit edge
HOLE = "0c0806"
LEAVES = ("0e2616", "153420", "1d4429", "275433")


def to_px(x, y):
    return (x - LEFT) * PX, (TOP - y) * PX


def trunk(c, cx):
    """The trunk from the bottom edge up into the crown, widening toward its foot."""
    for y in range(6, H):
        half = 3.2 + 2.5 * (y / H) ** 3
        for x in range(int(cx - half - 1), int(cx + half + 2)):
            d = x - cx
            if abs(d) <= half:
                colour = BARK[2] if d < -half + 1.2 else BARK[0] if d > half - 1.5 else BARK[1]
                if (y * 7 + x * 3) % 11 == 0:
                    colour = BARK[0]
                c.set(x, y, colour)


def branch(c, start, tip):
    """A branch whose top edge runs along the caterpillar's line, thinning to its tip."""
    (x0, y0), (x1, y1) = to_px(*start), to_px(*tip)
    steps = int(abs(x1 - x0)) + 1
    for i in range(steps + 1):
        t = i / steps
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t
        thick = 4 - 2 * t
        for k in range(int(round(thick))):
            c.set(x, y + k, BARK[2] if k == 0 else BARK[1] if k < thick - 1 else BARK[0])
    # a twig curling down from the tip, where the thread hangs
    c.set(x1, y1 + 2, BARK[1])
    c.set(x1 - 1, y1 + 3, BARK[0])


def hole(c, at):
    x, y = to_px(*at)
    for dy in range(-4, 1):
        for dx in range(-2, 2):
            if not (dy in (-4, 0) and dx in (-2, 1)):
                c.set(x + dx, y + dy, HOLE)


def foliage(c, cx, cy, r, rng):
    """A round, dithered clump of leaves."""
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r * 1.3), int(cx + r * 1.3) + 1):
            d = math.hypot((x - cx) / 1.3, y - cy) + rng.uniform(-1.2, 1.2)
            if d <= r:
                shade = (cy - y) / r * 0.5 + 0.5  # lighter on top
                level = min(3, int(shade * 3 + (1 if dither(x, y, shade % 1) else 0)))
                c.set(x, y, LEAVES[level])


def draw(rows):
    c = Canvas(W, H)
    rng = random.Random(7)
    holes = [rows[r][0][0] for r in (1, 2, 3)]
    trunk_x = to_px(*holes[0])[0]
    trunk(c, trunk_x)
    # the crown over the top of the trunk, and leaves where the branches fork off
    for dx, dy, r in ((0, 6, 11), (-9, 12, 8), (7, 14, 8), (-3, 20, 7)):
        foliage(c, trunk_x + dx, dy + 4, r, rng)
    for row in (1, 2, 3):
        (start, tip, _floor, _creep), _ground = rows[row]
        branch(c, start, tip)
        tx, ty = to_px(*tip)
        foliage(c, tx + 3, ty - 3, 3.2, rng)
        mx, my = to_px((start[0] + tip[0]) / 2, (start[1] + tip[1]) / 2)
        foliage(c, mx, my - 3, 3.6, rng)
    for at in holes:
        hole(c, at)
    return c


def main(argv):
    png_dir = png_dir_from_args(argv, __doc__)
    rows = catter_paths.parse(catter_paths.SOURCE.read_text())
    c = draw(rows)
    header = ["The caterpillars' trees, written by tools/tree_art.py; change the tool or the",
              "paths' description, not this file."]
    write_art("data/art/trees.art", header, [("right", "pivot 0 0", c)])
    if png_dir:
        write_png(png_dir / "trees_right.png", c, scale=6, background="182040")


if __name__ == "__main__":
    main(sys.argv)
