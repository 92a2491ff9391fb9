#!/usr/bin/env python3
"""Writes the level backdrops data/art/backdrop1.art .. backdrop4.art: an evening sky over
the garden, the tree canopy with the branch and vines the ape hangs from, and bushes on
the horizon. Each level scene shows one of them far behind everything else.

Each backdrop is one sprite, "backdropN/sky", 144 art pixels wide like the play field
and taller than it: 16 more rows above the field's 256 and 24 below keep the view
covered when the HUD moves the camera for an advertising banner. Its pivot is the
field's centre.

The four differ in palette and detail: 1 a moonlit night, 2 a dusk with autumn leaves
and a crescent moon, 3 a teal twilight with fireflies between two trunks, 4 a violet
night under a blossoming tree. Everything is kept dark and low in contrast so the
sprays, the flyers and the HUD text stay easy to read. Drawing is seeded, so the output
is the same on every run. Run from the repository root:
    tools/backdrop_art.py            writes the four files
    tools/backdrop_art.py --png DIR  also writes a PNG preview of each to DIR
"""
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from pixelart import Canvas, dither, write_art, write_png, png_dir_from_args  # noqa: E402

W = 144
TOP, FIELD, BOTTOM = 16, 256, 24  # rows above the field, of the field, below it
H = TOP + FIELD + BOTTOM

# Where the vines hang from the branch: clear of the moons at x 121 and 34.
VINES = (12, 52, 75, 96, 140)

# Field rows (0 = the field's top edge) of the landmarks the scene's parts put there.
BRANCH_ROW = 20      # the ape's hands at the start of a level
HORIZON_ROW = 186    # top of the far hills
GROUND_ROW = 221     # the bottom floor's grass line


def mix(a, b, t):
    """Colour between hex colours a and b, t = 0..1."""
    t = min(1.0, max(0.0, t))
    ca = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


VARIANTS = {
    1: dict(
        title="moonlit night",
        sky=["0a0e2a", "111a40", "18264f", "20325e", "2a3f68"],
        moon="full", moon_at=(121, 62), moon_colours=("f2ecca", "d9d0a6", "c4bb92"),
        halo="3a4a7c", stars=70, star_colours=("fff6d8", "9aa4d0", "5c6898"),
        hills=("1d2f4c", "27405e"), bushes=("10301c", "184226", "225a32"),
        leaves=("0b2414", "12341c", "1a4826", "275e32"), accent=None,
        bark=("2e1c10", "4a3018", "66462a"), vine=("17401f", "24582c"),
        ground=("140d08", "0e0905"), trunks=False, fireflies=0, seed=11),
    2: dict(
        title="dusk with autumn leaves",
        sky=["170f30", "2b1746", "452050", "5e2a52", "763a50"],
        moon="crescent", moon_at=(118, 76), moon_colours=("f6e2b0", "e0c48c", "c4a670"),
        halo=None, stars=28, star_colours=("ffe8c8", "b48cae", "7a5a88"),
        hills=("3a2040", "4d2a48"), bushes=("1e2418", "2a3420", "3a4628"),
        leaves=("1c1e10", "2a2c14", "3a3c1a", "4c4a20"),
        accent=("a0482a", "c8682e"),
        bark=("2a1a10", "462c18", "604020"), vine=("2e3818", "44502a"),
        ground=("160e08", "0f0905"), trunks=False, fireflies=0, seed=22),
    3: dict(
        title="teal twilight with fireflies",
        sky=["061c26", "0a2a36", "103844", "16464e", "1e5456"],
        moon=None, moon_at=None, moon_colours=None,
        halo=None, stars=90, star_colours=("e8fff4", "7ab0b0", "46807e"),
        hills=("143a40", "1c4a4a"), bushes=("0a2a1e", "12382a", "1c4a34"),
        leaves=("072018", "0c2c20", "14402c", "1e5436"), accent=None,
        bark=("1e1a12", "32291a", "4a3c26"), vine=("123a26", "1e5034"),
        ground=("0c0e08", "080905"), trunks=True, fireflies=12, seed=33),
    4: dict(
        title="violet night under blossom",
        sky=["120a28", "1e1240", "2a1c52", "362862", "44346c"],
        moon="crescent", moon_at=(34, 70), moon_colours=("f4eee0", "d8d0c0", "bcb2a0"),
        halo="3e3070", stars=60, star_colours=("fff0fa", "a896c8", "6a5c94"),
        hills=("2a2450", "36305e"), bushes=("141e26", "1c2c30", "26403a"),
        leaves=("101c1a", "182a24", "22382c", "2e4a34"),
        accent=("c86c9c", "f0a0c8"),
        bark=("241820", "3c2830", "563c40"), vine=("1c3028", "2a4434"),
        ground=("100c0c", "0a0808"), trunks=False, fireflies=0, seed=44),
}


def field_row(y):
    """Canvas row of field row y."""
    return y + TOP


def sky(c, v):
    """A vertical gradient in bands, with short dithered steps between the bands."""
    bands = v["sky"]
    top, bottom = 0, field_row(HORIZON_ROW + 8)
    for y in range(c.h):
        t = (y - top) / (bottom - top) * (len(bands) - 1)
        t = min(len(bands) - 1, max(0.0, t))
        base = int(t)
        frac = t - base
        step = min(1.0, max(0.0, (frac - 0.5) * 2 + 0.5))  # sharpen: a narrow dither zone
        for x in range(c.w):
            up = base + 1 < len(bands) and dither(x, y, step)
            c.px[y][x] = bands[base + 1] if up else bands[base]


def stars(c, v, rng):
    bright, mid, dim = v["star_colours"]
    placed = 0
    while placed < v["stars"]:
        x, y = rng.randrange(2, W - 2), field_row(rng.randrange(30, HORIZON_ROW - 14))
        if v["moon_at"]:
            mx, my = v["moon_at"]
            if math.hypot(x - mx, y - field_row(my)) < 22:
                continue
        kind = rng.random()
        if kind < 0.08:  # a twinkle: a small cross
            c.set(x, y, bright)
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                c.set(x + dx, y + dy, dim)
        elif kind < 0.35:
            c.set(x, y, mid)
        else:
            c.set(x, y, dim)
        placed += 1


def moon(c, v):
    if not v["moon"]:
        return
    mx, my = v["moon_at"]
    my = field_row(my)
    light, shade, crater = v["moon_colours"]
    r = 10
    if v["halo"]:
        for y in range(my - r - 6, my + r + 7):
            for x in range(mx - r - 6, mx + r + 7):
                d = math.hypot(x - mx, y - my)
                if r < d <= r + 5 and dither(x, y, 0.55 * (1 - (d - r) / 5)):
                    c.set(x, y, v["halo"])
    for y in range(my - r, my + r + 1):
        for x in range(mx - r, mx + r + 1):
            d = math.hypot(x - mx, y - my)
            if d > r + 0.3:
                continue
            if v["moon"] == "crescent" and math.hypot(x - mx + 5, y - my + 3) < r - 0.5:
                continue  # the shadowed part shows the sky
            lit = (x - mx) * 0.5 + (y - my) * 0.6 < r * 0.35
            c.set(x, y, light if lit or d < r * 0.5 else shade)
    if v["moon"] == "full":
        for cx, cy, cr in ((-3, -2, 2.2), (4, 3, 1.6), (-1, 5, 1.2), (5, -4, 1.0)):
            for y in range(my + cy - 3, my + cy + 4):
                for x in range(mx + cx - 3, mx + cx + 4):
                    if math.hypot(x - mx - cx, y - my - cy) <= cr:
                        c.set(x, y, crater)


def hills(c, v, rng):
    """Far hills: a soft silhouette with a lighter rim, then round bushes in front."""
    far, rim = v["hills"]
    ph = [rng.uniform(0, 6.3) for _ in range(3)]
    for x in range(W):
        h = (5 * math.sin(x / 23 + ph[0]) + 3 * math.sin(x / 11 + ph[1]) +
             1.5 * math.sin(x / 5 + ph[2]))
        top = field_row(HORIZON_ROW) + int(round(6 - h))
        c.set(x, top, rim)
        for y in range(top + 1, field_row(GROUND_ROW) + 2):
            c.set(x, y, far)
    dark, mid, light = v["bushes"]
    x = -6
    while x < W + 6:
        r = rng.randint(8, 13)
        cy = field_row(GROUND_ROW) - rng.randint(2, 6)
        for y in range(cy - r, field_row(GROUND_ROW) + 2):
            for px in range(x - r, x + r + 1):
                d = math.hypot(px - x, y - cy)
                edge = r + 0.8 * math.sin(math.atan2(y - cy, px - x) * 9 + x)
                if d > edge:
                    continue
                tone = ((px - x) * -0.6 + (y - cy) * -0.8) / r  # lit from the upper left
                if tone > 0.55 and dither(px, y, (tone - 0.55) * 3):
                    col = light
                elif tone > -0.2:
                    col = mid
                else:
                    col = dark
                c.set(px, y, col)
        x += r + rng.randint(3, 8)


def ground(c, v):
    top, deep = v["ground"]
    g = field_row(GROUND_ROW)
    for y in range(g, c.h):
        for x in range(W):
            c.px[y][x] = deep if y > g + 16 or (y > g + 12 and dither(x, y, 0.5)) else top


def fireflies(c, v, rng):
    for _ in range(v["fireflies"]):
        x = rng.randrange(10, W - 10)
        y = field_row(rng.randrange(150, GROUND_ROW - 6))
        c.set(x, y, "e8f080")
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            c.set(x + dx, y + dy, mix(c.get(x + dx, y + dy) or "000000", "c8d860", 0.45))


def trunks(c, v):
    dark, mid, light = v["bark"]
    for side in (-1, 1):
        for y in range(c.h):
            fy = y - TOP
            width = 7 + (3 if fy > GROUND_ROW - 20 else 0) + (2 if fy > GROUND_ROW - 6 else 0)
            for i in range(width):
                x = i if side < 0 else W - 1 - i
                edge = i == width - 1
                streak = (x * 7 + (y // 5) * 3) % 11 == 0
                c.set(x, y, dark if edge or streak else (light if i == width - 3 else mid))


def branch_y(x):
    """Canvas row of the branch's middle at x: it sags a little toward the middle."""
    return field_row(BRANCH_ROW) + 2 * (1 - ((x - 72) / 72) ** 2)


def branch(c, v, rng):
    dark, mid, light = v["bark"]
    knots = {rng.randrange(12, W - 12) for _ in range(4)}
    for x in range(W):
        yc = branch_y(x)
        for y in range(int(yc) - 3, int(yc) + 4):
            off = y - yc
            if off < -2.5 or off > 3:
                continue
            col = light if off < -1.5 else dark if off > 1.5 else mid
            if col == mid and (x * 5 + y * 3) % 13 == 0:
                col = dark  # bark grain
            c.set(x, y, col)
        if x in knots:
            c.set(x, int(yc), dark)
            c.set(x + 1, int(yc), dark)
            c.set(x, int(yc) - 1, light)


def vines(c, v, rng):
    stem, leaf = v["vine"]
    for x0 in VINES:
        length = rng.randint(50, 120)
        phase = rng.uniform(0, 6.3)
        amp = rng.uniform(1.0, 2.2)
        y0 = int(branch_y(x0)) + 2
        side = 1
        for i in range(length):
            x = x0 + amp * math.sin(i / 14 + phase)
            c.set(x, y0 + i, stem)
            if i % 7 == 4:
                side = -side
                c.set(x + side, y0 + i, leaf)
                c.set(x + 2 * side, y0 + i, leaf)
                c.set(x + 2 * side, y0 + i - 1, leaf)
        end = y0 + length  # a small curl at the tip
        xe = x0 + amp * math.sin((length - 1) / 14 + phase)
        for dx, dy in ((1, 0), (2, -1), (1, -2)):
            c.set(xe + dx, end + dy, stem)


def canopy(c, v, rng):
    """Leaf clumps along the top, bigger in the corners; drawn back to front, each lit
    from the upper left, with a few accents (autumn leaves or blossom) on the lit side."""
    shades = v["leaves"]
    clumps = []
    for x in range(-8, W + 12, 13):
        corner = min(x, W - x) < 26
        r = rng.randint(11, 15) + (5 if corner else 0)
        cy = rng.randint(-2, 6) + (10 if corner else 0)
        clumps.append((x + rng.randint(-3, 3), field_row(cy), r))
    # A fringe hanging below the branch, so some leaves show under a banner.
    for x in range(-4, W + 8, 17):
        clumps.append((x + rng.randint(-3, 3), field_row(rng.randint(22, 27)), rng.randint(6, 9)))
    rng.shuffle(clumps)
    for cx, cy, r in clumps:
        ph = rng.uniform(0, 6.3)
        for y in range(cy - r - 2, cy + r + 3):
            for x in range(cx - r - 2, cx + r + 3):
                a = math.atan2(y - cy, x - cx)
                d = math.hypot(x - cx, y - cy)
                if d > r + 1.4 * math.sin(a * 8 + ph):
                    continue
                tone = ((x - cx) * -0.55 + (y - cy) * -0.85) / r
                if tone > 0.45:
                    col = shades[3] if dither(x, y, (tone - 0.45) * 2.5) else shades[2]
                elif tone > -0.05:
                    col = shades[2]
                elif tone > -0.55:
                    col = shades[1]
                else:
                    col = shades[0]
                c.set(x, y, col)
    if v["accent"]:
        accents(c, v, rng)


def accents(c, v, rng):
    """Small leaves or blossoms in the accent colours, on the lit side of the canopy."""
    lit = set(v["leaves"][2:])
    dark, light = v["accent"]
    placed = 0
    while placed < 34:
        x, y = rng.randrange(1, W - 2), rng.randrange(0, field_row(34))
        if c.get(x, y) not in lit or c.get(x + 1, y + 1) not in lit:
            continue
        c.set(x, y, light)
        c.set(x + 1, y, dark)
        c.set(x, y + 1, dark)
        placed += 1


def tufts(c, v, rng):
    """Small leaf tufts over the branch, so it grows out of the canopy."""
    shades = v["leaves"]
    for _ in range(7):
        cx = rng.randrange(10, W - 10)
        cy = int(branch_y(cx)) - 3
        r = rng.randint(3, 5)
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if math.hypot(x - cx, y - cy) <= r - 0.3:
                    c.set(x, y, shades[2] if (y - cy) < 0 and (x - cx) < 1 else shades[1])


def backdrop(n):
    v = VARIANTS[n]
    rng = random.Random(v["seed"])
    c = Canvas(W, H)
    sky(c, v)
    stars(c, v, rng)
    moon(c, v)
    hills(c, v, rng)
    ground(c, v)
    fireflies(c, v, rng)
    if v["trunks"]:
        trunks(c, v)
    vines(c, v, rng)
    canopy(c, v, rng)
    branch(c, v, rng)
    tufts(c, v, rng)
    return c


def main(argv):
    png_dir = png_dir_from_args(argv, __doc__)
    for n, v in VARIANTS.items():
        c = backdrop(n)
        header = [f"Level backdrop {n}: {v['title']}.",
                  "Written by tools/backdrop_art.py; edit the tool, not this file."]
        write_art(f"data/art/backdrop{n}.art", header, [("sky", f"pivot 72 {TOP + 128}", c)])
        if png_dir:
            write_png(png_dir / f"backdrop{n}.png", c, scale=3)


if __name__ == "__main__":
    main(sys.argv)
