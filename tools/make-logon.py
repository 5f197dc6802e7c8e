#!/usr/bin/env python3
"""Draws the sample splash picture: the ringing telephone of the product icon on a blue field
with the product's name, and a darker band at the bottom for the link. Written as a 24-bit
bottom-up BMP into resources/logon.bmp, which the build copies into dist/.

    python3 tools/make-logon.py [--preview FILE.png]
"""
import importlib.util
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "logon.bmp")

# The icon's drawing, so that the splash shows the same telephone.
_spec = importlib.util.spec_from_file_location("make_icons", os.path.join(HERE, "make-icons.py"))
icons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(icons)

WIDTH, HEIGHT = 400, 240
BAND_TOP = 200  # the link sits in the band below (URLx 16, URLy 212 in the settings template)
SAMPLES = 3

TOP = (32, 84, 150)
BOTTOM = (16, 44, 88)
BAND = (10, 28, 58)
DISC = (246, 248, 252)
DISC_EDGE = (170, 190, 220)
TEXT = (255, 255, 255)
ACCENT = (255, 214, 90)

DISC_X, DISC_Y, DISC_R = 78.0, 100.0, 58.0

# A 5 x 7 capital alphabet, one string of five columns per row.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    " ": ["00000"] * 7,
}


def text_cells(text, left, top, scale):
    """The lit font cells of `text` as (x0, y0, x1, y1) rectangles, and the text's width."""
    cells = []
    x = left
    for ch in text:
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    cx, cy = x + col * scale, top + row * scale
                    cells.append((cx, cy, cx + scale, cy + scale))
        x += 6 * scale
    return cells, x - left - scale


def centred_text(text, area_left, area_right, top, scale):
    _, width = text_cells(text, 0, 0, scale)
    return text_cells(text, area_left + (area_right - area_left - width) / 2.0, top, scale)[0]


TITLE = centred_text("OVIRA", 150, 392, 52, 7)
SUBTITLE = centred_text("MODEM ON HOLD", 150, 392, 118, 3)
RULE = (176, 150, 366, 153)


def inside(cells, px, py):
    return any(x0 <= px < x1 and y0 <= py < y1 for x0, y0, x1, y1 in cells)


def background(py):
    if py >= BAND_TOP:
        return BAND
    t = py / BAND_TOP
    return tuple(round(a + (b - a) * t) for a, b in zip(TOP, BOTTOM))


def colour_at(px, py):
    colour = background(py)
    d = icons.circle(px, py, DISC_X, DISC_Y, DISC_R)
    if d < 2.5:
        colour = DISC_EDGE
    if d < 0:
        colour = DISC
        # The ringing phone of the icons, its 32-unit design square over the disc.
        u = (px - (DISC_X - DISC_R * 0.82)) * 32.0 / (DISC_R * 1.64)
        v = (py - (DISC_Y - DISC_R * 0.86)) * 32.0 / (DISC_R * 1.64)
        own = icons.wave_layer(u, v, 3)
        phone = icons.phone_layers((u - 16) / 0.6 + 16, (v - 31) / 0.6 + 31)
        if phone is not None:
            own = phone
        if own is not None:
            colour = own
    if inside(TITLE, px, py) or inside(SUBTITLE, px, py):
        colour = TEXT
    if RULE[0] <= px < RULE[2] and RULE[1] <= py < RULE[3]:
        colour = ACCENT
    return colour


def draw():
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            acc = [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
            n = SAMPLES * SAMPLES
            row.append(tuple(round(v / n) for v in acc))
        rows.append(row)
    return rows


def write_bmp(path, rows):
    stride = (WIDTH * 3 + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        pixels += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + bytes(pixels))


def write_png(path, rows):
    # The icons' preview writer takes square images only; this one takes the picture as it is.
    raw = b"".join(b"\x00" + bytes(v for c in row for v in c) for row in rows)
    crc = lambda kind, data: struct.pack(">I", zlib.crc32(kind + data))
    chunks = [(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)), (b"IDAT", zlib.compress(raw, 9)),
              (b"IEND", b"")]
    png = b"\x89PNG\r\n\x1a\n" + b"".join(struct.pack(">I", len(d)) + k + d + crc(k, d) for k, d in chunks)
    with open(path, "wb") as f:
        f.write(png)


def main():
    rows = draw()
    write_bmp(OUT, rows)
    print(os.path.normpath(OUT))
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        write_png(sys.argv[2], rows)
        print(sys.argv[2])


if __name__ == "__main__":
    main()
