#!/usr/bin/env python3
"""Writes the launcher grid's button images (assets/images/grid/*.png).

Each image is a rounded tile in the body system's colour with a light disc and the system's
name in a 5x7 pixel font; the quit button is a wide tile. Only the standard library is used:
the PNG bytes are assembled by hand and compressed with zlib.
Run from the repository root: python3 tools/make_grid_icons.py
"""
import argparse
import os
import struct
import zlib

FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
}

# file name, label, tile colour; the grid field each one is meant for is in the comment.
TILES = [
    ("body.png", "BODY", (70, 130, 180)),         # icon: scene 1
    ("muscles.png", "MUSCLE", (178, 34, 52)),     # icon1: scene 7
    ("digestive.png", "DIGEST", (210, 140, 40)),  # icon2: scene 2
    ("heart.png", "HEART", (200, 30, 60)),        # icon3: scene 3
    ("circulation.png", "BLOOD", (150, 20, 40)),  # icon4: scene 8
    ("lungs.png", "LUNGS", (220, 110, 130)),      # icon5: scene 4
    ("skeleton.png", "BONES", (120, 120, 110)),   # icon6: scene 6
    ("kidneys.png", "KIDNEY", (140, 70, 50)),     # icon7: scene 9
    ("nervous.png", "NERVES", (230, 190, 40)),    # icon9: scene 5
]


def png(width, height, pixels):
    """PNG bytes for RGBA `pixels` (a list of rows of (r, g, b, a))."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def tile(width, height, colour, label, scale, disc):
    radius = 14
    light = tuple(min(255, c + 70) for c in colour)
    pixels = []
    for y in range(height):
        row = []
        for x in range(width):
            # Rounded corners: transparent outside the corner circles.
            cx = min(max(x, radius), width - 1 - radius)
            cy = min(max(y, radius), height - 1 - radius)
            inside = (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
            edge = inside and (x < 3 or y < 3 or x >= width - 3 or y >= height - 3 or (x - cx) ** 2 + (y - cy) ** 2 > (radius - 3) ** 2)
            if not inside:
                row.append((0, 0, 0, 0))
            elif edge:
                row.append((255, 255, 255, 255))
            elif disc and (x - width / 2) ** 2 + (y - height * 0.38) ** 2 <= (width * 0.22) ** 2:
                row.append(light + (255,))
            else:
                row.append(colour + (255,))
        pixels.append(row)
    # The label, centred horizontally, in the lower part (or the middle when there is no disc).
    text_width = len(label) * 6 * scale - scale
    left = (width - text_width) // 2
    top = int(height * 0.72) - 7 * scale // 2 if disc else (height - 7 * scale) // 2
    for i, letter in enumerate(label):
        for gy, bits in enumerate(FONT[letter]):
            for gx, bit in enumerate(bits):
                if bit != "1":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        pixels[top + gy * scale + dy][left + (i * 6 + gx) * scale + dx] = (255, 255, 255, 255)
    return pixels


def main():
    parser = argparse.ArgumentParser(description="Writes the launcher grid's button images.")
    assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    parser.add_argument("--out", default=assets, help="the assets folder to write (default: assets/)")
    out = os.path.join(parser.parse_args().out, "images", "grid")
    os.makedirs(out, exist_ok=True)
    for name, label, colour in TILES:
        with open(os.path.join(out, name), "wb") as f:
            f.write(png(120, 120, tile(120, 120, colour, label, 3, True)))
    with open(os.path.join(out, "quit.png"), "wb") as f:  # icon10: ends the application
        f.write(png(200, 80, tile(200, 80, (60, 60, 70), "QUIT", 5, False)))


if __name__ == "__main__":
    main()
