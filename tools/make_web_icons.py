#!/usr/bin/env python3
"""Writes the web app's icons (assets/web/icon-192.png, icon-512.png).

A rounded teal tile with a white heart, drawn with 4x4 supersampling so its edges are smooth.
Only the standard library is used: the PNG bytes are assembled by hand and compressed with zlib.
Run from the repository root: python3 tools/make_web_icons.py
"""
import math
import os
import struct
import zlib

TILE = (29, 111, 120)
HEART = (250, 250, 248)
SAMPLES = 4


def inside_tile(x, y):
    """A rounded square filling the icon (a maskable icon's safe zone holds the heart)."""
    r = 0.18
    dx = max(abs(x - 0.5) - (0.5 - r), 0.0)
    dy = max(abs(y - 0.5) - (0.5 - r), 0.0)
    return dx * dx + dy * dy <= r * r


def inside_heart(x, y):
    """The classic heart curve (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, centred and scaled."""
    u = (x - 0.5) / 0.27
    v = (0.53 - y) / 0.27
    return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0


def pixel(px, py, size):
    tile = heart = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size
            y = (py + (sy + 0.5) / SAMPLES) / size
            if inside_tile(x, y):
                tile += 1
                if inside_heart(x, y):
                    heart += 1
    n = SAMPLES * SAMPLES
    if tile == 0:
        return (0, 0, 0, 0)
    h = heart / tile
    rgb = tuple(round(TILE[i] * (1 - h) + HEART[i] * h) for i in range(3))
    return rgb + (round(255 * tile / n),)


def png(size):
    rows = bytearray()
    for py in range(size):
        rows.append(0)
        for px in range(size):
            rows.extend(pixel(px, py, size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def main():
    folder = os.path.join("assets", "web")
    os.makedirs(folder, exist_ok=True)
    for size in (192, 512):
        with open(os.path.join(folder, f"icon-{size}.png"), "wb") as out:
            out.write(png(size))


if __name__ == "__main__":
    main()
