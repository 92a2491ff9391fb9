#!/usr/bin/env python3
"""Writes the player's art files: the character's frames (data/art/player.art), its sprays
(data/art/playerspray.art), the on-screen buttons (data/art/playerbuttons.art) and the
floors of the play field (data/art/playerfield.art).

The character is drawn once facing left from a few parts (head, body, legs, arm with the
spray can); the frames facing right are mirror copies. Run from the repository root:
    tools/player_art.py            writes the four files
    tools/player_art.py --png DIR  also writes a PNG contact sheet of every sprite to DIR
"""
import struct
import sys
import zlib
from pathlib import Path

PALETTE = {  # the shared palette of data/art/palette.art
    'k': '000000', 'a': '404040', 'e': '808080', 'l': 'c0c0c0', 'w': 'ffffff',
    'r': 'd03030', 'o': 'f08030', 'y': 'f0d040', 'g': '40b040', 'd': '206030',
    'b': '3060d0', 'c': '60c0f0', 'p': 'a050c0', 'n': '8a5a30', 's': 'f0c090',
}
# Characters this file adds: a paler mist, a ghost white for the death blink, a darker
# denim for the far leg, and the soil of the field.
EXTRA = {'m': 'c8ecff', 'W': 'ffffffa0', 'B': '203c90', 'u': '5a3a1c', 'C': '60c0f0a0',
         'Y': 'f0d040a0', 'G': '40b040a0'}

W, H = 16, 24  # the character's frames; the pivot is the middle of the bottom row

HEAD = [
    "......kkkk......",
    "....kkddddkk....",
    "...kddddddddk...",
    "...kddgggdddk...",
    "kkkkkkkkkkkkk...",
    "...knssssnnnk...",
    "..kskksssnnnk...",
    ".ksssssssnnk....",
    "..kssrrssssk....",
    "...kssssssk.....",
    "....kkkkkk......",
]
BODY = [
    "...kyyyyyyyk....",
    "..kyybyyyybyk...",
    "..kyybbbbbbyk...",
    "..kkkbbbbbbkk...",
    "...kbbbbbbbk....",
    "...kbbbbbbbk....",
    "...kbbbkbbbk....",
]
LEGS = {
    'stand': [
        "...kbbk.kBBk....",
        "...kbbk.kBBk....",
        "...kbbk.kBBk....",
        "...kaak.kaak....",
        "..kaaak.kaaak...",
        "..kkkkk.kkkkk...",
    ],
    'stride': [
        "...kbbk.kBBk....",
        "..kbbk...kBBk...",
        ".kbbk.....kBBk..",
        ".kaak.....kaak..",
        "kaaak....kaaak..",
        "kkkkk....kkkkk..",
    ],
    'pass': [
        "...kbbkkBBk.....",
        "...kbbkkBBk.....",
        "....kbbBBk......",
        "...kaak.kaak....",
        "..kaaak.kaaak...",
        "..kkkkk.kkkkk...",
    ],
    'stride2': [
        "...kBBk.kbbk....",
        "..kBBk...kbbk...",
        ".kBBk.....kbbk..",
        ".kaak.....kaak..",
        "kaaak....kaaak..",
        "kkkkk....kkkkk..",
    ],
    'lift': [
        "...kbbk.kBBk....",
        "...kbbk.kBBk....",
        "...kbbk..kBBk...",
        "...kaak..kaaak..",
        "..kaaak...kkkk..",
        "..kkkkk.........",
    ],
}
# The spray can held at the chest (walking) and raised up and forward (shooting).
ARM_HOLD = [  # (row, col, char)
    (10, 1, 'k'), (11, 0, 'l'), (11, 1, 'l'), (11, 2, 'l'), (12, 0, 'r'), (12, 1, 'r'),
    (12, 2, 'r'), (13, 0, 'l'), (13, 1, 'l'), (13, 2, 'l'), (14, 0, 'l'), (14, 1, 'l'),
    (14, 2, 'l'), (13, 3, 's'), (14, 3, 's'), (14, 4, 's'),
]
ARM_SHOOT = [
    (0, 1, 'm'), (0, 0, 'w'), (0, 2, 'w'), (1, 1, 'k'), (2, 0, 'l'), (2, 1, 'l'), (2, 2, 'l'),
    (3, 0, 'r'), (3, 1, 'r'), (3, 2, 'r'), (4, 0, 'l'), (4, 1, 'l'), (4, 2, 'l'),
    (5, 1, 's'), (5, 2, 's'), (6, 2, 's'), (7, 3, 's'), (11, 3, 's'), (12, 3, 's'),
]
ARMS_UP = [  # the death blink: both hands thrown up, no can
    (0, 2, 's'), (0, 13, 's'), (1, 2, 's'), (1, 13, 's'), (2, 2, 's'), (2, 13, 's'),
    (3, 2, 's'), (3, 13, 's'),
]


def blank(w, h):
    return [['.'] * w for _ in range(h)]


def figure(legs, arm=None, dazed=False):
    g = blank(W, H)
    rows = HEAD + BODY + LEGS[legs]
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != '.':
                g[y][x] = ch
    if dazed:  # crossed eyes and a round mouth
        g[6][3], g[6][4], g[8][5], g[8][6] = 'k', 'w', 'k', 'k'
    for y, x, ch in arm or []:
        g[y][x] = ch
    return g


def ghost(g):
    return [['W' if ch != '.' else '.' for ch in row] for row in g]


def mirror(g):
    return [list(reversed(row)) for row in g]


def lying(g):
    # Turned a quarter to lie on its back, head to the left, face up.
    g = mirror(g)
    h, w = len(g), len(g[0])
    out = [[g[x][w - 1 - y] for x in range(h)] for y in range(w)]
    # Trim empty rows so the body rests on the pivot row.
    while out and all(ch == '.' for ch in out[-1]):
        out.pop()
    while out and all(ch == '.' for ch in out[0]):
        out.pop(0)
    return out


def left_frames():
    walk = {2: 'stride', 4: 'pass', 6: 'stride2', 8: 'lift'}
    frames = {0: figure('stand', ARM_HOLD)}
    for n, legs in walk.items():
        frames[n] = figure(legs, ARM_HOLD)
        frames[n - 1] = figure(legs, ARM_SHOOT)
    frames[9] = figure('stand', ARMS_UP, dazed=True)
    frames[10] = ghost(frames[9])
    frames[11] = lying(figure('stand', dazed=True))
    return [frames[i] for i in range(12)]


def sprite_block(name, g, pivot=None, slice_=None):
    h, w = len(g), len(g[0])
    px, py = pivot if pivot else (w // 2, h - 1)
    head = f"sprite {name} pivot {px} {py}" + (f" slice {slice_}" if slice_ else "")
    return head + "\n" + "\n".join("".join(r) for r in g) + "\n"


def disc(w, h, cx, cy, r, ch, grid, hollow=0.0, holes=None):
    for y in range(h):
        for x in range(w):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if hollow <= d <= r and not (holes and (x * 5 + y * 11 + x * y) % holes == 0):
                grid[y][x] = ch


def puff(size, radius, core, rim, holes=None, ring=0.0):
    g = blank(size, size)
    c = (size - 1) / 2
    disc(size, size, c, c, radius, rim, g, hollow=ring, holes=holes)
    if core and not ring:
        disc(size, size, c - radius / 4, c - radius / 4, radius * 0.55, core, g, holes=holes)
    return g


def spray_sprites():
    # The small spray: a mist puff that grows, flickers and thins out; its last state is
    # empty, so a spray that has come to rest is not seen. The ending is a bursting ring.
    small = {
        'start': puff(6, 2.0, 'w', 'm'),
        's1': puff(8, 2.8, 'w', 'm'),
        's2': puff(10, 3.6, 'w', 'm'),
        's3': puff(12, 4.6, 'w', 'c'),
        's4': puff(12, 5.2, 'm', 'c'),
        's5': puff(12, 5.2, 'm', 'C', holes=3),
        's6': puff(12, 5.4, None, 'C', holes=2),
        's7': puff(12, 5.4, None, 'm', holes=2),
        'hit1': puff(12, 5.5, None, 'w', ring=3.5),
        'hit2': puff(14, 6.5, None, 'm', ring=5.0, holes=2),
        'hit3': puff(14, 6.5, None, 'C', ring=5.8, holes=3),
        'none': [['.']],
    }
    # The big spray: a wider cloud of the power-up's colours.
    big = {
        'b1': puff(16, 7.0, 'w', 'y'),
        'b2': puff(18, 8.0, 'y', 'g', holes=4),
        'b3': puff(14, 6.0, 'w', 'y'),
        'b5': puff(18, 8.0, 'w', 'g'),
        'b6': puff(20, 9.0, 'y', 'g'),
        'b7': puff(20, 9.3, None, 'Y', holes=2),
        'bhit1': puff(20, 9.5, None, 'w', ring=6.5),
        'bhit2': puff(22, 10.5, None, 'y', ring=8.5, holes=2),
        'bhit3': puff(22, 10.5, None, 'G', ring=9.5, holes=3),
    }
    out = []
    for name, g in {**small, **big}.items():
        w, h = len(g[0]), len(g)
        out.append(sprite_block(name, g, pivot=(w // 2, h // 2)))
    return out


ARROW = [
    "....k....",
    "...kwk...",
    "..kwwwk..",
    ".kwwwwwk.",
    "kkkwwwkkk",
    "..kwwwk..",
    "..kwwwk..",
    "..kkkkk..",
]


def panel(size, fill):
    g = blank(size, size)
    for y in range(size):
        for x in range(size):
            edge = x in (0, size - 1) or y in (0, size - 1)
            corner = (x in (0, size - 1)) and (y in (0, size - 1))
            if not corner:
                g[y][x] = 'k' if edge else fill
    return g


def stamp(g, icon, ox, oy):
    for y, row in enumerate(icon):
        for x, ch in enumerate(row):
            if ch != '.':
                g[oy + y][ox + x] = ch
    return g


def rot90(icon):  # clockwise
    return [list(r) for r in zip(*icon[::-1])]


def button_sprites():
    up = [list(r) for r in ARROW]
    right = rot90(up)
    down = rot90(right)
    left = rot90(down)
    can = [
        ".mwm..",
        "..k...",
        ".lll..",
        ".rrr..",
        ".lll..",
        ".lll..",
        ".lll..",
    ]
    star = [
        "....y....",
        "...yyy...",
        "yyyyyyyyy",
        ".yyyyyyy.",
        "..yyyyy..",
        ".yyy.yyy.",
        "yy.....yy",
    ]
    out = []
    for name, icon in (('up', up), ('down', down), ('left', left), ('right', right)):
        out.append(sprite_block(name, stamp(panel(16, 'a'), icon, 3 + (9 - len(icon[0])) // 2,
                                            4 + (8 - len(icon)) // 2), pivot=(8, 8)))
    out.append(sprite_block('shot', stamp(panel(16, 'b'), [list(r) for r in can], 5, 4),
                            pivot=(8, 8)))
    out.append(sprite_block('big', stamp(panel(16, 'd'), [list(r) for r in star], 3, 5),
                            pivot=(8, 8)))
    return out


def floor_sprites():
    def strip(width, top, body, rows):
        g = blank(width, rows)
        for y in range(rows):
            for x in range(width):
                g[y][x] = top if y == 0 else (body if (x + y) % 5 else 'u')
        return g

    def grate(width):  # the special floor: an open grate that lets two floors go by
        g = blank(width, 4)
        for y in range(4):
            for x in range(width):
                if y in (0, 3) or x % 4 == 0:
                    g[y][x] = 'e' if y == 0 else 'a'
        return g

    out = [sprite_block('bottom', strip(144, 'g', 'n', 13), pivot=(72, 0))]
    for name, width in (('ledge37', 37), ('ledge45', 45)):
        out.append(sprite_block(name, strip(width, 'g', 'n', 4), pivot=(width // 2, 0)))
    out.append(sprite_block('grate70', grate(70), pivot=(35, 0)))
    return out


def art_file(comment, blocks):
    pal = "palette\n" + "\n".join(f"{k} {v}" for k, v in EXTRA.items()) + "\n"
    return "# " + comment + "\n# Written by tools/player_art.py; edit the tool, not this file.\n\n" + \
        pal + "\n" + "\n".join(blocks)


def character_blocks():
    left = left_frames()
    blocks = [sprite_block(f"left{i}", g) for i, g in enumerate(left)]
    # Mirrored about the pivot, so both facings stand on the same spot.
    blocks += [sprite_block(f"right{i}", mirror(g), pivot=(len(g[0]) - 1 - len(g[0]) // 2, len(g) - 1))
               for i, g in enumerate(left[:11])]
    return blocks


def write_png(path, blocks_by_file):
    colours = {**PALETTE, **EXTRA}
    sprites = []
    for text in blocks_by_file:
        for block in text.split("\n\n"):
            lines = [ln for ln in block.splitlines() if ln and not ln.startswith('#')]
            if lines and lines[0].startswith('sprite'):
                sprites.append(lines[1:])
    scale, pad = 4, 2
    width = sum(len(s[0]) + pad for s in sprites)
    height = max(len(s) for s in sprites)
    img = [[(40, 90, 40, 255)] * width for _ in range(height)]
    ox = 0
    for s in sprites:
        for y, row in enumerate(s):
            for x, ch in enumerate(row):
                if ch != '.':
                    v = colours[ch]
                    img[y][ox + x] = tuple(int(v[i:i + 2], 16) for i in (0, 2, 4)) + (255,)
        ox += len(s[0]) + pad
    raw = b''
    for row in img:
        line = b''.join(bytes(p) * scale for p in row)
        raw += (b'\0' + line) * scale
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width * scale, height * scale, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')
    Path(path).write_bytes(png)


def main():
    files = {
        'data/art/player.art': art_file(
            "The player character: left0..left11 face left, right0..right10 face right.",
            character_blocks()),
        'data/art/playerspray.art': art_file("The small and the big spray.", spray_sprites()),
        'data/art/playerbuttons.art': art_file("The on-screen buttons.", button_sprites()),
        'data/art/playerfield.art': art_file("The floors of the play field.", floor_sprites()),
    }
    for path, text in files.items():
        Path(path).write_text(text)
    if len(sys.argv) == 3 and sys.argv[1] == '--png':
        out = Path(sys.argv[2])
        out.mkdir(parents=True, exist_ok=True)
        for path, text in files.items():
            write_png(out / (Path(path).stem + '.png'), [text])


if __name__ == '__main__':
    main()
