#!/usr/bin/env python3
"""Draws the product icon (a telephone) and the three ring animation frames, and writes them
as .ico files (16x16 and 32x32, 32-bit BGRA with an AND mask) into resources/icons/.

    python3 tools/make-icons.py [--preview DIR]   # --preview also writes enlarged PNGs to look at
"""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "..", "resources", "icons")

# Colours as (r, g, b).
PHONE = (214, 52, 40)
PHONE_EDGE = (110, 22, 16)
DIAL = (250, 240, 226)
DIAL_HOLE = (110, 22, 16)
WAVE = (25, 118, 210)

SAMPLES = 6  # per pixel and axis; enough for smooth edges at 16 px


# Signed distances in a 32-unit design square (negative inside).
def box(px, py, cx, cy, hx, hy, r):
    qx = abs(px - cx) - (hx - r)
    qy = abs(py - cy) - (hy - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def polygon(px, py, pts):
    # Distance to a convex polygon given clockwise in screen coordinates.
    d = float("inf")
    inside = True
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        wx, wy = px - ax, py - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        d = min(d, math.hypot(wx - ex * t, wy - ey * t))
        if ex * wy - ey * wx < 0:
            inside = False
    return -d if inside else d


def handset(px, py):
    bar = box(px, py, 16, 7.0, 10.5, 2.4, 2.4)
    left = box(px, py, 6.4, 10.2, 4.2, 4.6, 2.6)
    right = box(px, py, 25.6, 10.2, 4.2, 4.6, 2.6)
    return min(bar, left, right)


def body(px, py):
    return polygon(px, py, [(11.8, 16.6), (20.2, 16.6), (27.5, 27.6), (4.5, 27.6)]) - 1.6


def phone_layers(px, py):
    """The colour at a design point, or None; layers painted from back to front."""
    shape = min(handset(px, py), body(px, py))
    colour = None
    if shape < 1.3:
        colour = PHONE_EDGE
    if shape < 0:
        colour = PHONE
    dial = circle(px, py, 16, 22.4, 4.3)
    if dial < 0:
        colour = DIAL
        if circle(px, py, 16, 22.4, 1.5) < 0:
            colour = DIAL_HOLE
    return colour


def wave_layer(px, py, waves):
    # Arcs on both sides of the handset, the n-th one further out.
    cx, cy = 16.0, 19.6
    r = math.hypot(px - cx, py - cy)
    angle = math.degrees(math.atan2(py - cy, abs(px - cx)))  # 0 = level, negative = up
    if not -72 <= angle <= 16:
        return None
    for n in range(waves):
        radius = 10.4 + 2.8 * n
        if abs(r - radius) < 0.9:
            return WAVE
    return None


def draw(size, waves):
    """Rows of (r, g, b, a) for one image; waves = 0 draws the plain phone."""
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) * 32.0 / size
                    v = (y + (sy + 0.5) / SAMPLES) * 32.0 / size
                    if waves:
                        # The ringing phone is drawn smaller, low in the middle, so the waves fit.
                        colour = wave_layer(u, v, waves)
                        pu, pv = (u - 16) / 0.6 + 16, (v - 31) / 0.6 + 31
                        own = phone_layers(pu, pv)
                        if own is not None:
                            colour = own
                    else:
                        colour = phone_layers(u, v)
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = acc[3]
            if n == 0:
                row.append((0, 0, 0, 0))
            else:
                alpha = round(255 * n / (SAMPLES * SAMPLES))
                row.append((round(acc[0] / n), round(acc[1] / n), round(acc[2] / n), alpha))
        pixels.append(row)
    return pixels


def ico_image(pixels):
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for row in reversed(pixels):  # bottom-up
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    mask = bytearray()
    stride = ((size + 31) // 32) * 4
    for row in reversed(pixels):
        line = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(xor) + bytes(mask)


def write_ico(path, images):
    blobs = [ico_image(p) for p in images]
    out = bytearray(struct.pack("<HHH", 0, 1, len(blobs)))
    offset = 6 + 16 * len(blobs)
    for pixels, blob in zip(images, blobs):
        size = len(pixels)
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    with open(path, "wb") as f:
        f.write(out)


def write_preview_png(path, images, scale=8, back=(236, 236, 236)):
    # All sizes side by side, enlarged, over a light background.
    width = sum(len(p) * scale + 8 for p in images) + 8
    height = max(len(p) for p in images) * scale + 16
    canvas = [[back] * width for _ in range(height)]
    left = 8
    for pixels in images:
        for y, row in enumerate(pixels):
            for x, (r, g, b, a) in enumerate(row):
                k = a / 255.0
                c = tuple(round(k * s + (1 - k) * t) for s, t in zip((r, g, b), back))
                for dy in range(scale):
                    line = canvas[8 + y * scale + dy]
                    for dx in range(scale):
                        line[left + x * scale + dx] = c
        left += len(pixels) * scale + 8
    raw = b"".join(b"\x00" + bytes(v for c in row for v in c) for row in canvas)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    preview = None
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        preview = sys.argv[2]
        os.makedirs(preview, exist_ok=True)
    os.makedirs(OUT_DIR, exist_ok=True)
    icons = [("phone.ico", 0), ("ring1.ico", 1), ("ring2.ico", 2), ("ring3.ico", 3)]
    for name, waves in icons:
        images = [draw(16, waves), draw(32, waves)]
        write_ico(os.path.join(OUT_DIR, name), images)
        if preview:
            write_preview_png(os.path.join(preview, name.replace(".ico", ".png")), images)
        print(os.path.normpath(os.path.join(OUT_DIR, name)))


if __name__ == "__main__":
    main()
