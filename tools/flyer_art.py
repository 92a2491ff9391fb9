#!/usr/bin/env python3
"""Writes the flyers' art (data/art/flyers.art): the blue bee, the splitting bee (with its
changed colour and a slice piece), the dashing bee, bee kind 4, the butterfly and
the sting.

Each flyer is drawn from a few parts: a striped body, a head, wings. Its six poses follow
its path: pose 1 is the flyer seen from the side on its way in or out, pose 6 the flyer
banked toward the player over the garden, the poses between turn by steps (a wider body
and wider wings each step). Every pose has two wing frames. Run from the repository root:
    tools/flyer_art.py            writes the file
    tools/flyer_art.py --png DIR  also writes a PNG preview of every sprite to DIR
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from pixelart import Canvas, png_dir_from_args, write_art, write_png  # noqa: E402

OUT = Path("data/art/flyers.art")
OUTLINE = "1a1a24"
EYE = "ffffff"
WING = "e8f4ffb0"
WING_EDGE = "a0c8e8c0"

# Kind: body size (half width at pose 6, half height), colours, stripes, wing shape.
KINDS = {
    "bluebee": dict(size=16, rx=5, ry=4, body="3868e0", stripe="182860", head="203880",
                    stinger="182860", wings=(5, 4)),
    "splitbee": dict(size=16, rx=6, ry=4, body="f0d040", stripe="302810", head="403818",
                     stinger="302810", wings=(5, 3)),
    "splitbeeb": dict(size=16, rx=6, ry=4, body="f07030", stripe="5a1808", head="6a2010",
                      stinger="5a1808", wings=(5, 3)),
    "dashbee": dict(size=16, rx=6, ry=3, body="e03838", stripe="501010", head="701818",
                    stinger="f0f0f0", wings=(4, 3)),
    "bee4": dict(size=18, rx=6, ry=5, body="9050c8", stripe="301848", head="402060",
                 stinger="301848", wings=(6, 4)),
}


def ellipse(c, cx, cy, rx, ry, colour, edge=None):
    for y in range(c.h):
        for x in range(c.w):
            d = ((x - cx) / max(rx, 0.5)) ** 2 + ((y - cy) / max(ry, 0.5)) ** 2
            if d <= 1.0:
                c.set(x, y, colour)
            elif edge and d <= 1.0 + 2.2 / max(min(rx, ry), 1):
                c.set(x, y, edge)


def bee(kind, pose, flap):
    k = KINDS[kind]
    n = k["size"]
    c = Canvas(n, n)
    cx, cy = n / 2 - 0.5, n / 2 + 1
    turn = (pose - 1) / 5  # 0 seen from the side, 1 banked toward the player
    wx, wy = k["wings"]
    lift = -2 if flap == 0 else 1
    spread = 1 + turn * 2
    for side in (-1, 1):  # wings behind the body
        ellipse(c, cx + side * (wx * 0.6 * spread), cy - 3 + lift, wx * (0.6 + 0.3 * turn), wy,
                WING, WING_EDGE)
    rx = k["rx"] * (0.7 + 0.3 * turn)
    ellipse(c, cx, cy, rx, k["ry"], k["body"], OUTLINE)
    for x in range(c.w):  # stripes across the body
        if int(round(x - cx)) % 3 == 0:
            for y in range(c.h):
                if c.get(x, y) == k["body"]:
                    c.set(x, y, k["stripe"])
    hx = cx + rx * (1 - turn * 0.8)  # the head turns from the front to the middle
    ellipse(c, hx, cy - 1 - turn, 2.5, 2.5, k["head"], OUTLINE)
    c.set(hx + 1 - turn, cy - 2 - turn, EYE)
    if turn > 0.5:
        c.set(hx - 1, cy - 2 - turn, EYE)
    c.set(cx - rx - 1, cy + 1, k["stinger"])  # the sting at the tail
    c.set(cx - rx - 2, cy + 1, k["stinger"])
    return c


def butterfly(pose, flap):
    c = Canvas(20, 16)
    cx, cy = 9.5, 8
    turn = (pose - 1) / 5
    open_ = (0.5 + 0.5 * turn) * (1.0 if flap == 0 else 0.55)
    for side in (-1, 1):
        ellipse(c, cx + side * 4.5 * open_, cy - 2, 4.5 * open_ + 0.5, 4, "f070a0", OUTLINE)
        ellipse(c, cx + side * 3.5 * open_, cy + 3, 3 * open_ + 0.5, 2.5, "f0a040", OUTLINE)
        c.set(cx + side * 4 * open_, cy - 3, "fff0a0")
    for y in range(3, 14):
        c.set(cx, y, "302018")
        c.set(cx + 1, y, "302018")
    c.set(cx - 1, 1, "302018")
    c.set(cx + 2, 1, "302018")
    return c


def slice_piece():
    """A quarter of the changed-colour bee: all four pieces look alike."""
    c = Canvas(8, 8)
    body, stripe = KINDS["splitbeeb"]["body"], KINDS["splitbeeb"]["stripe"]
    ellipse(c, 7, 7, 6, 6, body, OUTLINE)
    for x in range(8):
        if x % 3 == 0:
            for y in range(8):
                if c.get(x, y) == body:
                    c.set(x, y, stripe)
    return c


def sting():
    c = Canvas(4, 8)
    for y in range(6):
        c.set(1, y, "302838")
        c.set(2, y, "503848" if y < 5 else "302838")
    c.set(1, 6, "f0f0f0")
    c.set(2, 6, "f0f0f0")
    c.set(1, 7, "ffffff")
    return c


def sprites():
    out = []
    for kind in KINDS:
        for pose in range(1, 7):
            for flap in (0, 1):
                out.append((f"{kind}{pose}{'ab'[flap]}", None, bee(kind, pose, flap)))
    for pose in range(1, 7):
        for flap in (0, 1):
            out.append((f"butterfly{pose}{'ab'[flap]}", None, butterfly(pose, flap)))
    out.append(("slice", None, slice_piece()))
    out.append(("sting", None, sting()))
    return out


def main():
    png_dir = png_dir_from_args(sys.argv, "usage: tools/flyer_art.py [--png DIR]")
    all_sprites = sprites()
    write_art(OUT, ["The flyers: KINDPOSE and a wing frame (a or b), POSE 1 side-on to 6",
                    "banked toward the player; the splitting bee's changed colour is",
                    "splitbeeb; a slice piece; the sting.", "",
                    "Written by tools/flyer_art.py; edit the tool, not this file."], all_sprites)
    if png_dir:
        for name, _, canvas in all_sprites:
            write_png(png_dir / f"{name}.png", canvas, scale=8)


if __name__ == "__main__":
    main()
