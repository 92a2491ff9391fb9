#!/usr/bin/env python3
"""Writes the caterpillar's pictures, data/art/catter.art:
  left0..3   creeping leftward, a hump rolling from tail to head
  right0..3  the same, creeping rightward
  down0..1   letting itself down on a thread, head first, swaying
  swing0..2  curled up into a ball and rocking (the recoil; on the ground the game also
             draws it faded while it is harmless)
A bright green body with orange spots and a red head, so it stands out from the dark
leaves of the trees. Every picture's pivot is the middle of its bottom row.
Run from the repository root:
    tools/catter_art.py            writes the file
    tools/catter_art.py --png DIR  also writes a PNG preview of each sprite to DIR
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from pixelart import Canvas, write_art, write_png, png_dir_from_args  # noqa: E402

OUTLINE = "14300c"
BODY = ("3cc23a", "7be04a", "25862a")  # middle, light top, dark belly
SPOT = "ff9a1e"
HEAD = ("d8322a", "ff6a4a")
EYE, SHINE = "101010", "ffffff"
FOOT = "1d5a1c"
THREAD = "d8e0f0b0"

CREEP_W, CREEP_H = 16, 8


def outline(c):
    """Rims every filled area with the outline colour on its clear neighbours."""
    edge = [(x, y) for y in range(c.h) for x in range(c.w) if c.get(x, y) is None and any(
        c.get(x + dx, y + dy) not in (None, OUTLINE, THREAD)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
    for x, y in edge:
        c.set(x, y, OUTLINE)


def tube(c, column, base, height=3):
    """One column of body `height` pixels tall standing on row `base`: light on top,
    dark underneath; every third column is a darker crease between segments."""
    mid, light, dark = BODY
    for k in range(height):
        y = base - k
        colour = light if k == height - 1 else dark if k == 0 else mid
        if column % 3 == 0 and k != height - 1:
            colour = dark
        c.set(column, y, colour)


def head(c, cx, base, facing):
    """A round red head on row `base` with an eye and a feeler toward `facing` (-1 left)."""
    main, light = HEAD
    for y in range(base - 3, base + 1):
        for x in range(cx - 2, cx + 2):
            c.set(x, y, light if y == base - 3 else main)
    c.set(cx - 2, base - 3, None)
    c.set(cx + 1, base - 3, None)
    eye = cx - 1 if facing < 0 else cx
    c.set(eye, base - 2, EYE)
    c.set(eye + (1 if facing > 0 else -1) * 0, base - 3, SHINE)
    c.set(eye + facing, base - 4, OUTLINE)
    c.set(eye + 2 * facing, base - 5, OUTLINE)


def creep(frame):
    """Leftward creep: the head at the left, a hump travelling from the tail to the head."""
    c = Canvas(CREEP_W, CREEP_H)
    ground = CREEP_H - 2  # the body's lowest row; the feet are under it
    hump_at = 12 - 3 * (frame % 4)  # the column the hump is centred on
    for column in range(4, 15):
        lift = max(0, 2 - abs(column - hump_at))
        tube(c, column, ground - min(lift, 2))
        if column % 3 == 1 and lift == 0:
            c.set(column, ground + 1, FOOT)
        if column % 3 == 2:
            c.set(column, ground - 2 - min(lift, 2), SPOT)
    head(c, 3, ground, -1)
    outline(c)
    return c


def mirrored(c):
    m = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            m.px[y][c.w - 1 - x] = c.px[y][x]
    return m


def down(frame):
    """Hanging head down from a thread; the body sways by one pixel."""
    w, h = 10, 18
    c = Canvas(w, h)
    sway = frame
    for y in range(0, 6):
        c.set(4 + (sway if y > 3 else 0), y, THREAD)
    mid, light, dark = BODY
    for y in range(6, h - 4):
        x0 = 3 + (sway if y > 9 else 0)
        for x in range(x0, x0 + 3):
            colour = light if x == x0 else dark if x == x0 + 2 else mid
            if y % 3 == 0 and x != x0:
                colour = dark
            c.set(x, y, colour)
        if y % 3 == 1:
            c.set(x0 + 1, y, SPOT)
    main, hl = HEAD
    hx = 3 + sway
    for y in range(h - 4, h):
        for x in range(hx - 1, hx + 4):
            c.set(x, y, main if y > h - 4 else hl)
    c.set(hx - 1, h - 1, None)
    c.set(hx + 3, h - 1, None)
    c.set(hx, h - 2, EYE)
    c.set(hx + 2, h - 2, EYE)
    outline(c)
    return c


def swing(frame):
    """Rolled into a ball, rocking left, upright, right."""
    w, h = 12, 10
    c = Canvas(w, h)
    tilt = (-1, 0, 1)[frame]
    cx, cy = 5.5 + tilt * 0.5, h - 5.0
    mid, light, dark = BODY
    for y in range(h):
        for x in range(w):
            d = math.hypot(x - cx, y - cy)
            a = math.atan2(y - cy, x - cx) - tilt * 0.5
            if d <= 3.9:
                colour = light if y < cy - 1.5 else dark if y > cy + 1.5 else mid
                if d > 1.6 and int((a + math.pi) / (math.pi / 4)) % 2 == 0:
                    colour = dark
                c.set(x, y, colour)
    for x, y in ((cx - 0.6, cy - 0.4), (cx + 0.6, cy - 0.4)):
        c.set(x, y, HEAD[0])
    c.set(cx - 1.4 + tilt, cy + 0.6, EYE)
    c.set(cx + 2.0 * tilt, cy - 3.2, SPOT)
    outline(c)
    return c


def sprites():
    out = []
    for f in range(4):
        out.append((f"left{f}", f"pivot {CREEP_W // 2} {CREEP_H - 1}", creep(f)))
    for f in range(4):
        out.append((f"right{f}", f"pivot {CREEP_W // 2} {CREEP_H - 1}", mirrored(creep(f))))
    for f in range(2):
        out.append((f"down{f}", "pivot 5 17", down(f)))
    for f in range(3):
        out.append((f"swing{f}", "pivot 6 9", swing(f)))
    return out


def main(argv):
    png_dir = png_dir_from_args(argv, __doc__)
    all_sprites = sprites()
    header = ["The caterpillar, written by tools/catter_art.py; change the tool, not this file."]
    write_art("data/art/catter.art", header, all_sprites)
    if png_dir:
        for name, _, c in all_sprites:
            write_png(png_dir / f"catter_{name}.png", c, scale=8, background="182040")


if __name__ == "__main__":
    main(sys.argv)
