#!/usr/bin/env python3
"""Draws adecconf's application icon: a speaker with sound waves.

Writes adecconf.ico (32x32 and 16x16, 32-bit colour with alpha and a 1-bit
mask) beside this script. Only the standard library is used:

    python3 make_icon.py
"""
import math
import pathlib
import struct

BODY = (0x37, 0x47, 0x4F)   # the magnet box
CONE = (0x54, 0x6E, 0x7A)   # the cone, a shade lighter
WAVE = (0x1E, 0x88, 0xE5)   # the sound waves
SUPERSAMPLING = 8


def inside_polygon(x, y, points):
    """Even-odd rule for a point against a closed polygon."""
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def shapes(size):
    """The glyph in unit coordinates (0..1, y downwards) as (colour, test) pairs."""
    if size >= 32:
        box = [(0.10, 0.37), (0.31, 0.37), (0.31, 0.63), (0.10, 0.63)]
        cone = [(0.30, 0.37), (0.55, 0.14), (0.55, 0.86), (0.30, 0.63)]
        centre = (0.53, 0.5)
        radii, thickness = (0.17, 0.29, 0.41), 0.075
    else:
        # Whole pixels at 16x16, so that the edges stay sharp.
        box = [(0.125, 0.375), (0.3125, 0.375), (0.3125, 0.625), (0.125, 0.625)]
        cone = [(0.3125, 0.375), (0.5625, 0.125), (0.5625, 0.875), (0.3125, 0.625)]
        centre = (0.5, 0.5)
        radii, thickness = (0.20, 0.38), 0.085
    spread = math.radians(48)

    def wave(x, y):
        dx, dy = x - centre[0], y - centre[1]
        if dx <= 0 or abs(math.atan2(dy, dx)) > spread:
            return False
        distance = math.hypot(dx, dy)
        return any(abs(distance - r) <= thickness / 2 for r in radii)

    return [
        (BODY, lambda x, y: inside_polygon(x, y, box)),
        (CONE, lambda x, y: inside_polygon(x, y, cone)),
        (WAVE, wave),
    ]


def render(size):
    """Rows of (r, g, b, a), top row first."""
    layers = shapes(size)
    step = 1.0 / (size * SUPERSAMPLING)
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            totals = [0, 0, 0]
            covered = 0
            for sy in range(SUPERSAMPLING):
                for sx in range(SUPERSAMPLING):
                    x = (px * SUPERSAMPLING + sx + 0.5) * step
                    y = (py * SUPERSAMPLING + sy + 0.5) * step
                    for colour, test in layers:
                        if test(x, y):
                            totals = [t + c for t, c in zip(totals, colour)]
                            covered += 1
                            break
            if covered:
                r, g, b = (round(t / covered) for t in totals)
                row.append((r, g, b, round(255 * covered / SUPERSAMPLING**2)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def icon_image(size):
    """One icon image: BITMAPINFOHEADER, BGRA rows bottom-up, AND mask bottom-up."""
    rows = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def main():
    sizes = (32, 16)
    images = [icon_image(size) for size in sizes]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        data += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    data += b"".join(images)
    target = pathlib.Path(__file__).with_name("adecconf.ico")
    target.write_bytes(data)
    print(f"wrote {target} ({len(data)} bytes)")


if __name__ == "__main__":
    main()
