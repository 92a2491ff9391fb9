#!/usr/bin/env python3
"""Writes the lettered art: the "PERFECT!" ribbon shown after a level won with every
flower kept (data/art/perfect.art) and the title screen's logo and play button
(data/art/title.art).

The letters come from one bold 9-row alphabet below, filled with a vertical gradient
and ringed with a dark outline. Sizes match the images that show them, so nothing is
stretched: the ribbon is 80 x 19 art pixels (an Image of 2.5 x 0.6 units), the play
button 64 x 24 (2 x 0.75 units). Run from the repository root:
    tools/banner_art.py            writes the two files
    tools/banner_art.py --png DIR  also writes a PNG preview of each sprite to DIR
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from pixelart import Canvas, write_art, write_png, png_dir_from_args  # noqa: E402

GLYPHS = {
    'A': [".XXXX.", "XX..XX", "XX..XX", "XX..XX", "XXXXXX", "XX..XX", "XX..XX", "XX..XX",
          "XX..XX"],
    'B': ["XXXXX.", "XX..XX", "XX..XX", "XX..XX", "XXXXX.", "XX..XX", "XX..XX", "XX..XX",
          "XXXXX."],
    'C': [".XXXX.", "XX..XX", "XX....", "XX....", "XX....", "XX....", "XX....", "XX..XX",
          ".XXXX."],
    'E': ["XXXXXX", "XX....", "XX....", "XX....", "XXXXX.", "XX....", "XX....", "XX....",
          "XXXXXX"],
    'F': ["XXXXXX", "XX....", "XX....", "XX....", "XXXXX.", "XX....", "XX....", "XX....",
          "XX...."],
    'G': [".XXXX.", "XX..XX", "XX....", "XX....", "XX.XXX", "XX..XX", "XX..XX", "XX..XX",
          ".XXXX."],
    'L': ["XX....", "XX....", "XX....", "XX....", "XX....", "XX....", "XX....", "XX....",
          "XXXXXX"],
    'M': ["XX...XX", "XXX.XXX", "XXXXXXX", "XX.X.XX", "XX...XX", "XX...XX", "XX...XX",
          "XX...XX", "XX...XX"],
    'O': [".XXXX.", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX",
          ".XXXX."],
    'P': ["XXXXX.", "XX..XX", "XX..XX", "XX..XX", "XXXXX.", "XX....", "XX....", "XX....",
          "XX...."],
    'R': ["XXXXX.", "XX..XX", "XX..XX", "XX..XX", "XXXXX.", "XX.XX.", "XX..XX", "XX..XX",
          "XX..XX"],
    'T': ["XXXXXX", "..XX..", "..XX..", "..XX..", "..XX..", "..XX..", "..XX..", "..XX..",
          "..XX.."],
    'U': ["XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX",
          ".XXXX."],
    'Y': ["XX..XX", "XX..XX", "XX..XX", ".XXXX.", "..XX..", "..XX..", "..XX..", "..XX..",
          "..XX.."],
    '!': ["XX", "XX", "XX", "XX", "XX", "XX", "..", "XX", "XX"],
}
GLYPH_H = 9

OUTLINE = "2a0e06"
NEIGHBOURS = [(-1, -1), (0, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (0, 1), (1, 1)]


def mix(a, b, t, steps=4):
    """Colour between a and b in `steps` flat bands, as pixel art shades."""
    t = round(min(1.0, max(0.0, t)) * (steps - 1)) / (steps - 1)
    ca = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def word_mask(text, scale=1, spacing=1, bounce=0):
    """The set of pixels of `text` in the alphabet, each glyph pixel scale x scale;
    with `bounce`, every other letter sits that many pixels higher. Returns the pixels
    and the size."""
    pixels, x = set(), 0
    for i, ch in enumerate(text):
        rows = GLYPHS[ch]
        lift = bounce if i % 2 == 0 else 0
        for gy, row in enumerate(rows):
            for gx, cell in enumerate(row):
                if cell == "X":
                    for sy in range(scale):
                        for sx in range(scale):
                            pixels.add((x + gx * scale + sx, bounce - lift + gy * scale + sy))
        x += len(rows[0]) * scale + spacing
    return pixels, x - spacing, GLYPH_H * scale + bounce


def draw_word(c, text, ox, oy, top, bottom, scale=1, spacing=1, bounce=0, depth=0,
              depth_colour=None, shine=None):
    """Draws `text` with its top-left at (ox, oy), filled from `top` to `bottom`; `shine`
    lights the top row of each stroke. With `depth`, the letters stand out of a solid of
    `depth_colour` reaching that far down and to the right."""
    pixels, _, h = word_mask(text, scale, spacing, bounce)
    draw_mask(c, pixels, ox, oy, lambda x, y: mix(top, bottom, y / max(1, h - 1)), depth,
              depth_colour, shine)


def draw_mask(c, pixels, ox, oy, fill, depth=0, depth_colour=None, shine=None):
    """Draws a set of pixels with a one-pixel outline around it and its extrusion."""
    solid = set(pixels)
    for d in range(1, depth + 1):
        solid |= {(x + d, y + d) for (x, y) in pixels}
    for (x, y) in solid:
        for dx, dy in NEIGHBOURS:
            if (x + dx, y + dy) not in solid:
                c.set(ox + x + dx, oy + y + dy, OUTLINE)
    for (x, y) in solid - set(pixels):
        c.set(ox + x, oy + y, depth_colour)
    for (x, y) in pixels:
        lit = shine and (x, y - 1) not in pixels
        c.set(ox + x, oy + y, shine if lit else fill(x, y))


def sparkle(c, x, y, big=False):
    c.set(x, y, "ffffff")
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        c.set(x + dx, y + dy, "fff2a0")
    if big:
        for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
            c.set(x + dx, y + dy, "f0c040")


def perfect():
    """A red ribbon with folded tails behind golden letters, and a few sparkles."""
    c = Canvas(80, 19)
    tail, tail_dark, body, body_light, body_dark = "a02028", "6a1018", "d03a30", "f06048", \
        "982028"
    for side in (-1, 1):  # the tails, lower than the body, with a notch at the end
        for y in range(5, 18):
            for i in range(13):
                x = i if side < 0 else 79 - i
                notch = i < 4 - abs(y - 11) * 0.7
                if notch:
                    continue
                edge = y in (5, 17) or (i < 5 and abs(y - 11) > 4)
                c.set(x, y, OUTLINE if edge else (tail_dark if i > 9 else tail))
    for y in range(2, 17):  # the body
        for x in range(9, 71):
            edge = y in (2, 16) or x in (9, 70)
            colour = body_light if y == 3 else body_dark if y >= 14 else body
            c.set(x, y, OUTLINE if edge else colour)
    _, w, _ = word_mask("PERFECT!")
    draw_word(c, "PERFECT!", 40 - w // 2, 5, "fff27a", "f09a20", shine="fffbd0")
    sparkle(c, 2, 2, big=True)
    sparkle(c, 76, 2)
    sparkle(c, 77, 16, big=True)
    return c


def logo():
    """GRUMBO in big bouncing gold letters with a brown extrusion, over a leafy vine."""
    c = Canvas(100, 34)
    _, w, _ = word_mask("GRUMBO", scale=2, spacing=2, bounce=2)
    ox = (100 - w - 3) // 2
    vine, leaf, leaf_light = "2e6a2a", "3f9a38", "7cd060"
    for x in range(4, 96):  # the vine under the letters, gently waving
        y = 27 + (1 if (x // 12) % 2 else 0)
        c.set(x, y, vine)
        if x % 9 == 4:
            up = (x // 9) % 2 == 0
            for dx, dy in ((0, 0), (1, 0), (1, -1 if up else 1), (2, -1 if up else 1)):
                c.set(x + dx, y + (-1 if up else 1) + dy, leaf)
            c.set(x + 2, y + (-2 if up else 2), leaf_light)
    draw_word(c, "GRUMBO", ox, 2, "fff27a", "f08a18", scale=2, spacing=2, bounce=2, depth=2,
              depth_colour="8a4a18", shine="fffbd0")
    sparkle(c, 3, 4, big=True)
    sparkle(c, 95, 24)
    return c


def play_button():
    """A rounded green button: a light top, a darker lip below, a play arrow and PLAY."""
    W, H, R = 64, 24, 4
    c = Canvas(W, H)
    top, bottom, lip, rim = "7cd060", "3a9a38", "246a24", "b8f090"

    def inside(x, y, inset=0):
        cx = min(max(x, R + inset), W - 1 - R - inset)
        cy = min(max(y, R + inset), H - 1 - R - inset)
        return (x - cx) ** 2 + (y - cy) ** 2 <= (R + 0.2) ** 2 and \
            inset <= x < W - inset and inset <= y < H - inset

    for y in range(H):
        for x in range(W):
            if not inside(x, y):
                continue
            if not inside(x, y, 1):
                colour = OUTLINE
            elif y >= H - 5:
                colour = lip
            elif not inside(x, y - 1, 1):
                colour = rim
            else:
                colour = mix(top, bottom, (y - 2) / (H - 8))
            c.set(x, y, colour)
    arrow = {(i, y) for i in range(8) for y in range(i // 2, 9 - i // 2)}
    draw_mask(c, arrow, 11, 5, lambda x, y: "ffffff")
    _, w, _ = word_mask("PLAY")
    draw_word(c, "PLAY", 24 + (W - 24 - 6 - w) // 2, 5, "ffffff", "e4f4d0")
    return c


def main(argv):
    png_dir = png_dir_from_args(argv, __doc__)
    note = "Written by tools/banner_art.py; edit the tool, not this file."
    files = {
        "perfect": (["The ribbon shown after a level won with every flower kept.", note],
                    [("banner", "", perfect())]),
        "title": (["The title screen: the logo and the play button.", note],
                  [("logo", "", logo()), ("play", "", play_button())]),
    }
    for name, (header, sprites) in files.items():
        write_art(f"data/art/{name}.art", header, sprites)
        if png_dir:
            for sprite, _, c in sprites:
                write_png(png_dir / f"{name}_{sprite}.png", c, scale=6, background="182040")


if __name__ == "__main__":
    main(sys.argv)
