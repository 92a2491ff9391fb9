#!/usr/bin/env python3
"""Writes the power-up's art (data/art/rocket.art): the prize rocket that hangs beside the
ape, 16 x 24 art pixels (0.5 x 0.75 units), inside a soft golden glow with four sparkles
so that it reads as something to catch; and the badge, 9 x 9, that floats over the player
character while the big-shot period lasts.

The rocket is drawn from a short picture below, one character per part: the glow and the
sparkles are added around its outline. Run from the repository root:
    tools/rocket_art.py            writes the file
    tools/rocket_art.py --png DIR  also writes a PNG preview of each sprite to DIR
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from pixelart import Canvas, write_art, write_png, png_dir_from_args  # noqa: E402

COLOURS = {
    'k': "1a1020",  # outline
    'r': "d83a2c",  # nose and fins
    'R': "92231c",  # their shaded side
    'w': "f4f0e8",  # body
    'W': "b8b4c0",  # its shaded side
    'b': "3a78d8",  # window
    'c': "a8e0ff",  # window glint
    'y': "ffd840",  # flame
    'o': "f08030",  # flame edge
}
GLOW = "ffd84060"
SPARKLE = "fff4b0"

ROCKET = [
    "......kk......",
    ".....krRk.....",
    "....krrRRk....",
    "....krrRRk....",
    "...kwwwwWWk...",
    "...kwwwwWWk...",
    "...kwkbbkWk...",
    "...kwbcbbWk...",
    "...kwbbbbWk...",
    "...kwkbbkWk...",
    "...kwwwwWWk...",
    "..kkwwwwWWkk..",
    ".krkwwwwWWkRk.",
    "krrkwwwwWWkRRk",
    "krrkkkkkkkkRRk",
    "kkk..kyyk..kkk",
    "....koyyok....",
    ".....koyk.....",
    "......kk......",
]
BADGE = [
    "....k....",
    "...krk...",
    "..kwwWk..",
    "..kwbWk..",
    "..kwwWk..",
    ".krwwWRk.",
    ".kkkkkkk.",
    "...kyk...",
    "....k....",
]


def picture(rows, w, h):
    """The rows centred on a clear w x h canvas."""
    c = Canvas(w, h)
    ox, oy = (w - len(rows[0])) // 2, (h - len(rows)) // 2
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != '.':
                c.set(ox + x, oy + y, COLOURS[ch])
    return c


def prize():
    c = picture(ROCKET, 16, 24)
    body = {(x, y) for y in range(c.h) for x in range(c.w) if c.get(x, y)}
    for x, y in [(x + dx, y + dy) for x, y in body for dx in (-1, 0, 1) for dy in (-1, 0, 1)]:
        if c.inside(x, y) and (x, y) not in body:
            c.set(x, y, GLOW)
    for x, y in [(1, 3), (14, 6), (0, 15), (15, 19)]:
        for dx, dy in [(0, 0), (-1, 0), (1, 0), (0, -1), (0, 1)]:
            c.set(x + dx, y + dy, SPARKLE)
    return c


def main(argv):
    png_dir = png_dir_from_args(argv, __doc__)
    sprites = [("prize", "", prize()), ("badge", "", picture(BADGE, 9, 9))]
    header = ["The power-up rocket and the big-shot badge over the player.",
              "Written by tools/rocket_art.py; edit the tool, not this file."]
    write_art("data/art/rocket.art", header, sprites)
    if png_dir:
        for name, _, c in sprites:
            write_png(png_dir / f"rocket_{name}.png", c, scale=8, background="182040")


if __name__ == "__main__":
    main(sys.argv)
