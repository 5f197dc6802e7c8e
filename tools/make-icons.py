#!/usr/bin/env python3
"""Draws the product icon (a telephone) and the three ring animation frames, and writes them
as .ico files (16, 20, 24 and 32 pixels, so that the small icon is drawn, not scaled, at 96
and 120 DPI; 32-bit BGRA with an AND mask) into resources/icons/. Also draws the samples for
the custom folder into resources/samples/: another product icon and the menu image strip
"MenuIcones.bmp" (three 16x16 images: help, settings, call log; 0xC0C0C0 is transparent).

    python3 tools/make-icons.py [--preview DIR]   # --preview also writes enlarged PNGs to look at
"""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "..", "resources", "icons")
SAMPLES_DIR = os.path.join(HERE, "..", "resources", "samples")
SIZES = (16, 20, 24, 32)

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


def phone_layers(px, py, paint=(PHONE, PHONE_EDGE)):
    """The colour at a design point, or None; layers painted from back to front."""
    shape = min(handset(px, py), body(px, py))
    colour = None
    if shape < 1.3:
        colour = paint[1]
    if shape < 0:
        colour = paint[0]
    dial = circle(px, py, 16, 22.4, 4.3)
    if dial < 0:
        colour = DIAL
        if circle(px, py, 16, 22.4, 1.5) < 0:
            colour = paint[1]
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


def draw(size, waves, paint=(PHONE, PHONE_EDGE)):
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
                        own = phone_layers(pu, pv, paint)
                        if own is not None:
                            colour = own
                    else:
                        colour = phone_layers(u, v, paint)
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


# ---- the menu strip, designed in a 16-unit square per image

HELP = (25, 118, 210)
HELP_EDGE = (13, 71, 140)
GEAR = (96, 110, 125)
GEAR_EDGE = (55, 64, 74)
PAGE = (255, 255, 255)
PAGE_EDGE = (90, 100, 112)
PAGE_LINE = (25, 118, 210)
STRIP_KEY = (192, 192, 192)
MENU_BACK = (240, 240, 240)  # edges are blended toward a menu's usual background


def segment(px, py, ax, ay, bx, by):
    ex, ey = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey)))
    return math.hypot(px - ax - ex * t, py - ay - ey * t)


def help_image(px, py):
    disc = circle(px, py, 8, 8, 7.4)
    if disc >= 0:
        return None
    # The question mark: an open arc, a short stem and the dot.
    r = math.hypot(px - 8, py - 6.0)
    angle = math.degrees(math.atan2(py - 6.0, px - 8))  # 0 = right, 90 = down
    on_arc = abs(r - 2.3) < 0.85 and not (40 < angle < 165)
    stem = segment(px, py, 8.9, 8.0, 8.0, 9.0) < 0.85 or segment(px, py, 8.0, 9.0, 8.0, 9.9) < 0.85
    dot = circle(px, py, 8, 12.4, 1.05) < 0
    if on_arc or stem or dot:
        return PAGE
    return HELP_EDGE if disc > -0.9 else HELP


def gear_image(px, py):
    r = math.hypot(px - 8, py - 8)
    angle = math.atan2(py - 8, px - 8)
    teeth = 8
    phase = (angle * teeth / (2 * math.pi)) % 1.0
    outer = 7.4 if 0.25 < phase < 0.75 else 5.6
    if r > outer or r < 2.3:
        return None
    if r > outer - 0.9 or r < 3.1:
        return GEAR_EDGE
    return GEAR


def log_image(px, py):
    page = box(px, py, 8, 8, 5.4, 6.9, 0.8)
    if page >= 0:
        return None
    if page > -0.9:
        return PAGE_EDGE
    for y in (4.6, 7.2, 9.8, 12.4):
        if abs(py - y) < 0.6 and 4.6 < px < 11.4:
            return PAGE_LINE
    return PAGE


def draw_strip_image(shape):
    pixels = []
    for y in range(16):
        row = []
        for x in range(16):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = shape(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    if colour is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += colour[i]
            coverage = hits / (SAMPLES * SAMPLES)
            if coverage < 0.35:
                row.append(STRIP_KEY)
            else:
                own = [a / hits for a in acc]
                row.append(tuple(round(coverage * o + (1 - coverage) * b) for o, b in zip(own, MENU_BACK)))
        pixels.append(row)
    return pixels


def write_bmp(path, rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) // 4 * 4
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        data += line + bytes(stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + bytes(data))


def main():
    preview = None
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        preview = sys.argv[2]
        os.makedirs(preview, exist_ok=True)
    os.makedirs(OUT_DIR, exist_ok=True)
    os.makedirs(SAMPLES_DIR, exist_ok=True)
    icons = [
        (OUT_DIR, "phone.ico", 0, (PHONE, PHONE_EDGE)),
        (OUT_DIR, "ring1.ico", 1, (PHONE, PHONE_EDGE)),
        (OUT_DIR, "ring2.ico", 2, (PHONE, PHONE_EDGE)),
        (OUT_DIR, "ring3.ico", 3, (PHONE, PHONE_EDGE)),
        # A user's own product icon: the same telephone in green.
        (SAMPLES_DIR, "icon_moh.ico", 0, ((46, 150, 70), (20, 80, 36))),
    ]
    for folder, name, waves, paint in icons:
        images = [draw(size, waves, paint) for size in SIZES]
        write_ico(os.path.join(folder, name), images)
        if preview:
            write_preview_png(os.path.join(preview, name.replace(".ico", ".png")), images)
        print(os.path.normpath(os.path.join(folder, name)))

    strip = [draw_strip_image(shape) for shape in (help_image, gear_image, log_image)]
    rows = [sum((image[y] for image in strip), []) for y in range(16)]
    write_bmp(os.path.join(SAMPLES_DIR, "MenuIcones.bmp"), rows)
    if preview:
        images = [[[(r, g, b, 0 if (r, g, b) == STRIP_KEY else 255) for r, g, b in row] for row in image]
                  for image in strip]
        write_preview_png(os.path.join(preview, "MenuIcones.png"), images)
    print(os.path.normpath(os.path.join(SAMPLES_DIR, "MenuIcones.bmp")))


if __name__ == "__main__":
    main()
