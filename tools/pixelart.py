"""Small helpers shared by the art tools: a canvas of colours, and writers for .art text
files and PNG previews.

A canvas holds one colour per art pixel as 'rrggbb' or 'rrggbbaa' hex, or None for clear.
write_art() gives every colour a palette character of its own, so the tools work in
colours and never pick characters by hand.
"""
import struct
import zlib
from pathlib import Path

# Characters for generated palettes: the shared palette's lower-case letters and '.' stay
# untouched, so a generated file never shadows them.
CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@$%&*+=?!<>^~"


class Canvas:
    def __init__(self, width, height, fill=None):
        self.w, self.h = width, height
        self.px = [[fill] * width for _ in range(height)]

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def set(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if self.inside(x, y):
            self.px[y][x] = colour

    def get(self, x, y):
        return self.px[y][x] if self.inside(x, y) else None

    def rect(self, x0, y0, x1, y1, colour):
        """Fills x0..x1, y0..y1, both ends included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, colour)

    def paste(self, other, ox, oy):
        """Draws the opaque pixels of `other` with its top-left corner at (ox, oy)."""
        for y in range(other.h):
            for x in range(other.w):
                if other.px[y][x] is not None:
                    self.set(ox + x, oy + y, other.px[y][x])


# 4 x 4 ordered dither thresholds, 0..15.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dither(x, y, amount):
    """True on a share `amount` (0..1) of the pixels, spread evenly."""
    return amount * 16 > BAYER[y % 4][x % 4] + 0.5


def write_art(path, header, sprites):
    """Writes `sprites`, a list of (name, options, canvas), as one .art file with one
    palette for all of them. `header` is a list of comment lines."""
    counts = {}
    for _, _, canvas in sprites:
        for row in canvas.px:
            for c in row:
                if c is not None:
                    counts[c] = counts.get(c, 0) + 1
    colours = sorted(counts, key=lambda c: (-counts[c], c))
    if len(colours) > len(CHARS):
        raise SystemExit(f"{path}: {len(colours)} colours, at most {len(CHARS)}")
    char = {c: CHARS[i] for i, c in enumerate(colours)}
    lines = [f"# {h}" if h else "#" for h in header]
    lines += ["", "palette"] + [f"{char[c]} {c}" for c in colours]
    for name, options, canvas in sprites:
        lines += ["", f"sprite {name}{' ' + options if options else ''}"]
        for row in canvas.px:
            lines.append("".join("." if c is None else char[c] for c in row))
    Path(path).write_text("\n".join(lines) + "\n")


def write_png(path, canvas, scale=1, background="000000"):
    """Writes the canvas as an RGB PNG, each art pixel `scale` pixels wide, blended over
    `background`."""
    def rgb(c):
        if c is None:
            c = background
        r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
        if len(c) == 8:
            a = int(c[6:8], 16) / 255
            br, bg, bb = (int(background[i:i + 2], 16) for i in (0, 2, 4))
            r, g, b = (round(v * a + w * (1 - a)) for v, w in ((r, br), (g, bg), (b, bb)))
        return bytes((r, g, b))

    raw = b""
    for row in canvas.px:
        line = b"".join(rgb(c) * scale for c in row)
        raw += (b"\x00" + line) * scale

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    ihdr = struct.pack(">IIBBBBB", canvas.w * scale, canvas.h * scale, 8, 2, 0, 0, 0)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) +
                           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def png_dir_from_args(argv, usage):
    """The folder of `--png DIR` (created), None without arguments; anything else exits with `usage`."""
    if argv[1:2] == ["--png"] and len(argv) == 3:
        png_dir = Path(argv[2])
        png_dir.mkdir(parents=True, exist_ok=True)
        return png_dir
    if len(argv) > 1:
        raise SystemExit(usage)
    return None
