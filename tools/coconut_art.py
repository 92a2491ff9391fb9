#!/usr/bin/env python3
"""Writes the ape's coconut (data/art/coconut.art): a round brown nut, 14 x 14 art pixels
(0.44 units), lit from the upper left, with a fibrous dither over the shell and the nut's
three dark pores bunched near one edge, so that its spin reads at a glance. The game turns
the sprite about its middle, so one picture serves every angle. Run from the repository
root:
    tools/coconut_art.py            writes the file
    tools/coconut_art.py --png DIR  also writes a PNG preview to DIR
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from pixelart import Canvas, dither, write_art, write_png, png_dir_from_args  # noqa: E402

SIZE = 14
RADIUS = 7.0
OUTLINE = "1e1208"
# Shell shades from the lit side to the far side.
SHADES = ["b3845a", "8f6235", "6b4423", "4a2e17"]
FIBRE = "3b2412"
PORE = "140a04"
PORE_RIM = "2a1a0c"
LIGHT = (-0.6, -0.8)  # towards the upper left
PORES = [(8, 2), (10, 5), (7, 5)]  # top-left pixel of each pore, near the upper right edge


def nut():
    c = Canvas(SIZE, SIZE)
    mid = (SIZE - 1) / 2
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = (x - mid) / RADIUS, (y - mid) / RADIUS
            d = math.hypot(dx, dy)
            if d > 1:
                continue
            if d > 1 - 1.0 / RADIUS:
                c.set(x, y, OUTLINE)
                continue
            # How far the surface faces away from the light: 0 lit .. 1 dark.
            facing = 0.5 - 0.5 * (dx * LIGHT[0] + dy * LIGHT[1])
            shade = SHADES[min(len(SHADES) - 1, int(facing * len(SHADES)))]
            c.set(x, y, FIBRE if dither(x + 2 * y, y, 0.12) else shade)
    for x, y in PORES:
        c.rect(x, y, x + 1, y + 1, PORE)
        c.set(x + 1, y + 1, PORE_RIM)
    return c


def main(argv):
    png_dir = png_dir_from_args(argv, __doc__)
    c = nut()
    header = ["The ape's coconut, turned by the game as it spins.",
              "Written by tools/coconut_art.py; edit the tool, not this file."]
    write_art("data/art/coconut.art", header, [("nut", "", c)])
    if png_dir:
        write_png(png_dir / "coconut_nut.png", c, scale=8, background="182040")


if __name__ == "__main__":
    main(sys.argv)
