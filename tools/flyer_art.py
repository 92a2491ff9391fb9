#!/usr/bin/env python3
"""Writes the flyers' art (data/art/flyers.art): the blue bee, the splitting bee (with its
changed colour and a slice piece), the dashing bee, bee kind 4, the butterfly and
the sting.

Each flyer is drawn from a few parts: a body, a head, wings. Its six poses follow its
path: pose 1 is the flyer seen from the side on its way in or out, pose 6 the flyer
banked toward the player over the garden, the poses between turn by steps (a wider body
and wider wings each step). Every pose has two wing frames.

The kinds differ by colour and also by a mark of their own, so they are told apart
without colour: the blue bee has dots, the splitting bee stripes and a seam along its
middle, the dashing bee a long sting and a plain body, bee kind 4 stripes and tall pointed
wings, the butterfly eye-spots on its wings. Every sprite has a "-marked" twin drawn for
the colour-blind marks setting, with the mark in black or white and a size larger.
Run from the repository root:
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
# Kind: body size (half width at pose 6, half height), colours, wing shape, and its mark.
KINDS = {
    "bluebee": dict(size=16, rx=5, ry=4, body="3868e0", stripe="a8c8ff", head="203880",
                    stinger="182860", wings=(5, 4), mark="dots"),
    "splitbee": dict(size=16, rx=6, ry=4, body="f0d040", stripe="302810", head="403818",
                     stinger="302810", wings=(5, 3), mark="seam"),
    "splitbeeb": dict(size=16, rx=6, ry=4, body="f07030", stripe="5a1808", head="6a2010",
                      stinger="5a1808", wings=(5, 3), mark="seam"),
    "dashbee": dict(size=16, rx=6, ry=3, body="e03838", stripe="501010", head="701818",
                    stinger="f0f0f0", wings=(4, 3), mark="sting"),
    "bee4": dict(size=18, rx=6, ry=5, body="9050c8", stripe="301848", head="402060",
                 stinger="301848", wings=(4, 6), mark="bands"),
}
MARK_DARK, MARK_LIGHT = "000000", "ffffff"


def ellipse(c, cx, cy, rx, ry, colour, edge=None):
    for y in range(c.h):
        for x in range(c.w):
            d = ((x - cx) / max(rx, 0.5)) ** 2 + ((y - cy) / max(ry, 0.5)) ** 2
            if d <= 1.0:
                c.set(x, y, colour)
            elif edge and d <= 1.0 + 2.2 / max(min(rx, ry), 1):
                c.set(x, y, edge)


def lum(colour):
    r, g, b = (int(colour[i:i + 2], 16) for i in (0, 2, 4))
    return 0.299 * r + 0.587 * g + 0.114 * b


def contrast(colour):
    """Black on a light colour, white on a dark one: a mark that reads in grey."""
    return MARK_DARK if lum(colour) > 128 else MARK_LIGHT


def stripes(c, cx, body, colour, width, every):
    """Bands `width` columns wide across the body, every `every` columns."""
    for x in range(c.w):
        if int(round(x - cx)) % every < width:
            for y in range(c.h):
                if c.get(x, y) == body:
                    c.set(x, y, colour)


def mark_body(c, k, cx, cy, marked):
    """The kind's own mark on its body; `marked` draws it in black or white, larger."""
    body, mark = k["body"], k["mark"]
    if mark == "dots":  # a dot pattern, no stripes
        light = contrast(body) if marked else k["stripe"]
        for y in range(c.h):
            for x in range(c.w):
                if c.get(x, y) == body and (x + 2 * y) % (3 if marked else 4) == 0:
                    c.set(x, y, light)
    elif mark in ("seam", "bands"):
        if marked:
            stripes(c, cx, body, contrast(body), 2, 4)
        else:
            stripes(c, cx, body, k["stripe"], 1, 3)
    elif mark == "sting" and marked:  # a plain body: the long sting marks it
        for y in range(c.h):
            for x in range(c.w):
                if c.get(x, y) == body and y > cy + 1:
                    c.set(x, y, contrast(body))


def seam(c, k, cy, marked):
    """The splitting bee's seam along its middle, over body and head."""
    rows = (0, 1) if marked else (0,)
    colour = contrast(k["body"]) if marked else "fff8d0"
    for dy in rows:
        y = int(round(cy)) + dy
        for x in range(c.w):
            if c.get(x, y) not in (None, OUTLINE, WING, WING_EDGE, EYE):
                c.set(x, y, colour)


def bee(kind, pose, flap, marked=False):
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
    mark_body(c, k, cx, cy, marked)
    hx = cx + rx * (1 - turn * 0.8)  # the head turns from the front to the middle
    ellipse(c, hx, cy - 1 - turn, 2.5, 2.5, k["head"], OUTLINE)
    if k["mark"] == "seam":
        seam(c, k, cy, marked)
    c.set(hx + 1 - turn, cy - 2 - turn, EYE)
    if turn > 0.5:
        c.set(hx - 1, cy - 2 - turn, EYE)
    # The sting at the tail: the dashing bee's is long, its mark.
    length = (5 if marked else 4) if k["mark"] == "sting" else 2
    stinger = MARK_LIGHT if marked and k["mark"] == "sting" else k["stinger"]
    for n in range(1, length + 1):
        c.set(cx - rx - n, cy + 1, stinger)
    if k["mark"] == "sting" and marked:
        c.set(cx - rx - 1, cy, stinger)
    if k["mark"] == "bands":  # feelers over the head
        c.set(hx + 1, cy - 4 - turn, OUTLINE)
        c.set(hx + 2, cy - 5 - turn, OUTLINE)
    return c


def butterfly(pose, flap, marked=False):
    c = Canvas(20, 16)
    cx, cy = 9.5, 8
    turn = (pose - 1) / 5
    open_ = (0.5 + 0.5 * turn) * (1.0 if flap == 0 else 0.55)
    for side in (-1, 1):
        ellipse(c, cx + side * 4.5 * open_, cy - 2, 4.5 * open_ + 0.5, 4, "f070a0", OUTLINE)
        ellipse(c, cx + side * 3.5 * open_, cy + 3, 3 * open_ + 0.5, 2.5, "f0a040", OUTLINE)
        # Its mark: an eye-spot on each upper wing, larger and black-ringed when marked.
        ex, ey = cx + side * 4 * open_, cy - 3
        if marked:
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    c.set(ex + dx, ey + dy, MARK_DARK)
        c.set(ex, ey, MARK_LIGHT if marked else "fff0a0")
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
    for marked in (False, True):
        twin = "-marked" if marked else ""
        for kind in KINDS:
            for pose in range(1, 7):
                for flap in (0, 1):
                    out.append((f"{kind}{pose}{'ab'[flap]}{twin}", None,
                                bee(kind, pose, flap, marked)))
        for pose in range(1, 7):
            for flap in (0, 1):
                out.append((f"butterfly{pose}{'ab'[flap]}{twin}", None,
                            butterfly(pose, flap, marked)))
    out.append(("slice", None, slice_piece()))
    out.append(("sting", None, sting()))
    return out


def main():
    png_dir = png_dir_from_args(sys.argv, "usage: tools/flyer_art.py [--png DIR]")
    all_sprites = sprites()
    write_art(OUT, ["The flyers: KINDPOSE and a wing frame (a or b), POSE 1 side-on to 6",
                    "banked toward the player; the splitting bee's changed colour is",
                    "splitbeeb; each with a -marked twin for the colour-blind marks;",
                    "a slice piece; the sting.", "",
                    "Written by tools/flyer_art.py; edit the tool, not this file."], all_sprites)
    if png_dir:
        for name, _, canvas in all_sprites:
            write_png(png_dir / f"{name}.png", canvas, scale=8)


if __name__ == "__main__":
    main()
