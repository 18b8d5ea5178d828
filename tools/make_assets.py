#!/usr/bin/env python3
"""Writes the assets the scenes name: the click sound, the launcher and control images, and a
stylised mesh per body system. Deterministic: running it twice gives the same files.

    python3 tools/make_assets.py            # writes under assets/
"""
import argparse
import math
import os
import random
import struct
import zlib


ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write(path, data, mode="wb"):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, mode) as out:
        out.write(data)


# --- the click: 30 ms of a decaying 2 kHz tone with a little noise, 16-bit mono ------------
def click_wav():
    rate, seconds = 22050, 0.03
    rng = random.Random(7)
    frames = []
    for i in range(int(rate * seconds)):
        t = i / rate
        envelope = math.exp(-t * 180.0)
        sample = 0.7 * math.sin(2 * math.pi * 2000 * t) + 0.3 * (rng.random() * 2 - 1)
        frames.append(int(max(-1.0, min(1.0, sample * envelope)) * 30000))
    data = struct.pack("<%dh" % len(frames), *frames)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(data))
    return header + data


# --- images: small RGBA PNGs, a rounded tile with a simple mark -----------------------------
def png(width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def tile(color, mark):
    size = 64

    def pixel(x, y):
        cx, cy = x - size / 2 + 0.5, y - size / 2 + 0.5
        corner = max(abs(cx) - 24, 0) ** 2 + max(abs(cy) - 24, 0) ** 2
        if corner > 64:
            return (0, 0, 0, 0)
        if mark(cx / 32, cy / 32):
            return (255, 255, 255, 255)
        return (*color, 255)

    return png(size, size, pixel)


MARKS = {
    "disc": lambda x, y: x * x + y * y < 0.25,
    "ring": lambda x, y: 0.2 < x * x + y * y < 0.4,
    "bar": lambda x, y: abs(y) < 0.15 and abs(x) < 0.6,
    "cross": lambda x, y: (abs(x) < 0.12 or abs(y) < 0.12) and abs(x) < 0.6 and abs(y) < 0.6,
    "arrow_up": lambda x, y: abs(x) < 0.6 - (0.6 - y) * 0.0 and abs(x) < (y + 0.6) * 0.6 and y < 0.5 and y > -0.6,
    "arrow_down": lambda x, y: abs(x) < (0.6 - y) * 0.6 and y > -0.5 and y < 0.6,
    "heart": lambda x, y: (x * x + (-y - math.sqrt(abs(x)) * 0.6) ** 2) < 0.3,
    "x": lambda x, y: (abs(x - y) < 0.15 or abs(x + y) < 0.15) and abs(x) < 0.5,
}

# --- launcher icons: a small picture of the system over its name ---------------------------
# Shapes in picture units: x and y from -1 to 1, y down.
def circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 < r * r


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 1


def capsule(x, y, ax, ay, bx, by, r):
    """Within `r` of the segment from (ax, ay) to (bx, by)."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 < r * r


def mirrored(shape):
    """The shape and its mirror image across the vertical axis."""
    return lambda x, y: shape(x, y) or shape(-x, y)


def picture_body(x, y):
    return (circle(x, y, 0, -0.72, 0.2) or capsule(x, y, 0, -0.35, 0, 0.2, 0.25)
            or mirrored(lambda x, y: capsule(x, y, 0.3, -0.32, 0.52, 0.3, 0.09) or capsule(x, y, 0.12, 0.3, 0.2, 0.95, 0.11))(x, y))


def picture_muscle(x, y):
    u, v = 0.8 * x - 0.6 * y, 0.6 * x + 0.8 * y  # the muscle lies on a slant
    belly = ellipse(u, v, 0, 0, 0.62, 0.34) and not (0.09 < abs(v) < 0.14 and abs(u) < 0.45)
    return belly or capsule(u, v, -0.95, 0, 0.95, 0, 0.06)


def picture_gut(x, y):
    """The large intestine framing the coiled small intestine."""
    frame = (capsule(x, y, -0.72, 0.85, -0.72, -0.72, 0.12) or capsule(x, y, -0.72, -0.72, 0.72, -0.72, 0.12)
             or capsule(x, y, 0.72, -0.72, 0.72, 0.6, 0.12))
    rows = (-0.38, -0.05, 0.28, 0.61)
    coil = any(capsule(x, y, -0.4, row, 0.4, row, 0.075) for row in rows)
    coil = coil or any(capsule(x, y, side, rows[i], side, rows[i + 1], 0.075)
                       for i, side in enumerate((0.4, -0.4, 0.4)))
    return frame or coil


def picture_heart(x, y):
    x, y = x * 1.25, y * 1.25 + 0.1
    return x * x + (-y - math.sqrt(abs(x)) * 0.6) ** 2 < 0.9


def picture_vessels(x, y):
    return (capsule(x, y, 0, -0.95, 0, 0.95, 0.1)
            or mirrored(lambda x, y: capsule(x, y, 0, -0.45, 0.65, -0.05, 0.07) or capsule(x, y, 0.4, -0.2, 0.55, -0.75, 0.05)
                        or capsule(x, y, 0, 0.3, 0.55, 0.9, 0.08))(x, y))


def picture_lungs(x, y):
    return (capsule(x, y, 0, -0.95, 0, -0.4, 0.08)
            or mirrored(lambda x, y: capsule(x, y, 0, -0.4, 0.3, -0.2, 0.06) or (ellipse(x, y, 0.47, 0.2, 0.36, 0.7) and x > 0.14))(x, y))


def picture_bone(x, y):
    u, v = 0.7071 * (x + y), 0.7071 * (x - y)  # along the diagonal
    return capsule(u, v, -0.6, 0, 0.6, 0, 0.13) or any(circle(u, v, e * 0.68, side * 0.15, 0.18) for e in (-1, 1) for side in (-1, 1))


def picture_kidneys(x, y):
    bean = lambda x, y: ellipse(x, y, 0.45, -0.1, 0.3, 0.5) and not circle(x, y, 0.12, -0.1, 0.16)
    return mirrored(lambda x, y: bean(x, y) or capsule(x, y, 0.2, 0.05, 0.1, 0.9, 0.045))(x, y)


def picture_brain(x, y):
    """The brain seen from the side, its folds as grooves, over the brainstem."""
    folds = any(abs(y - (row + 0.06 * math.sin(9 * x + row * 5))) < 0.035 for row in (-0.42, -0.12))
    brain = ellipse(x, y, 0, -0.2, 0.85, 0.6) and not (folds and abs(x) < 0.7)
    return brain or capsule(x, y, 0.15, 0.25, 0.2, 0.95, 0.11) or ellipse(x, y, 0.5, 0.35, 0.3, 0.2)


def picture_uterus(x, y):
    return (ellipse(x, y, 0, 0, 0.4, 0.5) or capsule(x, y, 0, 0.3, 0, 0.9, 0.12)
            or mirrored(lambda x, y: capsule(x, y, 0.3, -0.3, 0.8, -0.35, 0.05) or circle(x, y, 0.82, -0.05, 0.15))(x, y))


PICTURES = {"body": picture_body, "muscle": picture_muscle, "gut": picture_gut, "heart": picture_heart,
            "vessels": picture_vessels, "lungs": picture_lungs, "bone": picture_bone, "kidneys": picture_kidneys,
            "brain": picture_brain, "uterus": picture_uterus,
            "disc": lambda x, y: circle(x, y, 0, 0, 0.5),
            "x": lambda x, y: capsule(x, y, -0.55, -0.55, 0.55, 0.55, 0.13) or capsule(x, y, -0.55, 0.55, 0.55, -0.55, 0.13)}


def launcher_tile(color, picture, named, width=160, height=160):
    """A rounded tile with a picture, smoothed by sampling each pixel 3 x 3 times. A `named`
    tile leaves its lower part (the part right of the picture on a wide tile) free: the app
    sets the name there as text, in the learner's language."""
    wide = width > height
    box = height * (0.6 if wide else (0.25 if named else 0.29))  # half the picture's side, in pixels
    centre = (height * 0.5, height * 0.5) if wide else (width * 0.5, height * 0.36 if named else height * 0.5)
    shape = PICTURES[picture]
    radius, light = width * 0.1, tuple(min(255, c + 40) for c in color)
    samples = [(i + 0.5) / 3 for i in range(3)]

    def pixel(x, y):
        cx = min(max(x + 0.5, radius), width - radius)
        cy = min(max(y + 0.5, radius), height - radius)
        if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 > radius * radius:
            return (0, 0, 0, 0)
        cover = 0
        for sy in samples:
            for sx in samples:
                px, py = x + sx, y + sy
                cover += shape((px - centre[0]) / box, (py - centre[1]) / box)
        base = light if y < height * 0.5 else color  # a light fall from the top
        t = cover / 9
        return tuple(int(round(c + (255 - c) * t)) for c in base) + (255,)

    return png(width, height, pixel)


# Launcher icons: a small picture of the system, with room for its name, which the app sets
# as text so that it follows the language. One per system the grid opens, plus its quit
# button, the unused icon8 and the reproductive system (neither is drawn with a name).
LAUNCHER = [
    ("body", (70, 110, 180), "body", True), ("muscles", (180, 70, 70), "muscle", True),
    ("digestive", (190, 130, 60), "gut", True), ("heart", (200, 40, 60), "heart", True),
    ("circulation", (150, 30, 40), "vessels", True), ("lungs", (220, 120, 140), "lungs", True),
    ("skeleton", (150, 150, 140), "bone", True), ("kidneys", (140, 60, 90), "kidneys", True),
    ("spare", (90, 90, 90), "disc", False), ("nervous", (220, 180, 60), "brain", True),
    ("quit", (60, 60, 60), "x", True), ("reproductive", (170, 90, 170), "uterus", False),
]
CONTROLS = [("forward", (40, 140, 90), "arrow_up"), ("backward", (40, 90, 140), "arrow_down"),
            ("sample", (120, 120, 40), "disc")]


# --- meshes: each system as a few stylised primitives, written as one OBJ ------------------
class Mesh:
    def __init__(self):
        self.vertices, self.faces = [], []

    def ellipsoid(self, center, radii, rings=10, segments=16):
        base = len(self.vertices)
        for i in range(rings + 1):
            phi = math.pi * i / rings
            for j in range(segments):
                theta = 2 * math.pi * j / segments
                self.vertices.append((center[0] + radii[0] * math.sin(phi) * math.cos(theta),
                                      center[1] + radii[1] * math.cos(phi),
                                      center[2] + radii[2] * math.sin(phi) * math.sin(theta)))
        for i in range(rings):
            for j in range(segments):
                a = base + i * segments + j
                b = base + i * segments + (j + 1) % segments
                self.faces.append((a, b, b + segments, a + segments))

    def tube(self, start, end, radius, segments=10):
        """A cylinder from start to end."""
        sx, sy, sz = start
        dx, dy, dz = end[0] - sx, end[1] - sy, end[2] - sz
        length = math.sqrt(dx * dx + dy * dy + dz * dz)
        ax, ay, az = dx / length, dy / length, dz / length
        # two axes perpendicular to the tube
        ux, uy, uz = (0, 0, 1) if abs(az) < 0.9 else (1, 0, 0)
        px, py, pz = ay * uz - az * uy, az * ux - ax * uz, ax * uy - ay * ux
        n = math.sqrt(px * px + py * py + pz * pz)
        px, py, pz = px / n, py / n, pz / n
        qx, qy, qz = ay * pz - az * py, az * px - ax * pz, ax * py - ay * px
        base = len(self.vertices)
        for point in (start, end):
            for j in range(segments):
                t = 2 * math.pi * j / segments
                c, s = math.cos(t) * radius, math.sin(t) * radius
                self.vertices.append((point[0] + px * c + qx * s, point[1] + py * c + qy * s, point[2] + pz * c + qz * s))
        for j in range(segments):
            a, b = base + j, base + (j + 1) % segments
            self.faces.append((a, b, b + segments, a + segments))

    def obj(self, name):
        lines = ["# %s: a stylised model made by tools/make_assets.py" % name, "o %s" % name]
        lines += ["v %.4f %.4f %.4f" % v for v in self.vertices]
        lines += ["f " + " ".join(str(i + 1) for i in f) for f in self.faces]
        return "\n".join(lines) + "\n"


def figure(mesh, limb=0.18, torso=(0.7, 1.1, 0.4)):
    mesh.ellipsoid((0, 2.3, 0), (0.45, 0.55, 0.45))           # head
    mesh.tube((0, 1.75, 0), (0, 1.95, 0), 0.18)               # neck
    mesh.ellipsoid((0, 0.8, 0), torso)                         # trunk
    for side in (-1, 1):
        mesh.tube((side * 0.75, 1.6, 0), (side * 1.0, 0.2, 0), limb)      # arm
        mesh.tube((side * 1.0, 0.2, 0), (side * 1.1, -0.9, 0), limb * 0.85)  # forearm
        mesh.tube((side * 0.35, -0.2, 0), (side * 0.4, -1.6, 0), limb * 1.3)  # thigh
        mesh.tube((side * 0.4, -1.6, 0), (side * 0.42, -2.9, 0), limb)       # leg


def model_body(m):
    figure(m)


def model_skeleton(m):
    m.ellipsoid((0, 2.3, 0), (0.42, 0.5, 0.42))               # skull
    m.tube((0, 1.8, 0), (0, -0.2, 0), 0.08)                    # backbone
    for i in range(6):                                         # ribs
        y = 1.5 - i * 0.18
        m.tube((-0.6, y, 0.1), (0.6, y, 0.1), 0.04)
    m.ellipsoid((0, -0.25, 0), (0.6, 0.25, 0.3))               # pelvis
    m.tube((-0.7, 1.7, 0), (0.7, 1.7, 0), 0.05)                # clavicles
    for side in (-1, 1):
        m.tube((side * 0.75, 1.65, 0), (side * 1.0, 0.2, 0), 0.07)
        m.tube((side * 1.0, 0.2, 0), (side * 1.1, -0.9, 0), 0.06)
        m.tube((side * 0.35, -0.35, 0), (side * 0.4, -1.6, 0), 0.09)
        m.tube((side * 0.4, -1.6, 0), (side * 0.42, -2.9, 0), 0.08)


def model_muscles(m):
    figure(m, limb=0.24, torso=(0.8, 1.15, 0.45))
    for side in (-1, 1):
        m.ellipsoid((side * 0.35, 1.25, 0.3), (0.3, 0.25, 0.12))   # chest
        m.ellipsoid((side * 0.9, 0.95, 0.0), (0.22, 0.4, 0.22))     # upper arm
        m.ellipsoid((side * 0.38, -0.9, 0.05), (0.3, 0.6, 0.3))     # thigh


def model_digestive(m):
    m.tube((0, 2.6, 0), (0, 1.2, 0), 0.12)                     # oesophagus
    m.ellipsoid((0.35, 0.95, 0), (0.55, 0.35, 0.3))            # stomach
    m.ellipsoid((-0.55, 1.05, 0.05), (0.6, 0.35, 0.35))        # liver
    for i in range(5):                                         # small intestine coils
        m.ellipsoid((0, 0.2 - i * 0.18, 0.1), (0.5 - i * 0.04, 0.1, 0.3))
    m.tube((-0.8, -0.8, 0), (-0.8, 0.55, 0), 0.16)             # large intestine
    m.tube((-0.8, 0.55, 0), (0.8, 0.55, 0), 0.16)
    m.tube((0.8, 0.55, 0), (0.8, -0.8, 0), 0.16)
    m.tube((0.2, -0.9, 0), (0, -1.4, 0), 0.12)                 # rectum


def model_heart(m):
    m.ellipsoid((-0.35, 0.3, 0), (0.7, 0.8, 0.6))              # right side
    m.ellipsoid((0.35, 0.2, 0), (0.75, 0.9, 0.65))             # left side
    m.ellipsoid((0.15, -0.6, 0), (0.45, 0.5, 0.4))             # apex
    m.tube((0.1, 0.9, 0), (0.1, 1.8, 0), 0.22)                 # aorta
    m.tube((0.1, 1.8, 0), (0.8, 1.6, 0), 0.2)
    m.tube((-0.5, 0.9, 0), (-0.5, 1.9, 0), 0.18)               # superior vena cava


def model_lungs(m):
    m.tube((0, 2.2, 0), (0, 1.1, 0), 0.14)                     # trachea
    for side in (-1, 1):
        m.tube((0, 1.1, 0), (side * 0.55, 0.75, 0), 0.1)       # main bronchi
        m.ellipsoid((side * 0.85, 0.2, 0), (0.6, 1.2, 0.5))    # lungs


def model_nervous(m):
    m.ellipsoid((0, 2.3, 0), (0.55, 0.45, 0.6))                # brain
    m.tube((0, 1.9, 0), (0, -0.3, 0), 0.07)                    # spinal cord
    for i in range(6):
        y = 1.6 - i * 0.35
        for side in (-1, 1):
            m.tube((0, y, 0), (side * 0.7, y - 0.2, 0), 0.03)  # spinal nerves
    for side in (-1, 1):
        m.tube((0, -0.3, 0), (side * 0.4, -2.9, 0), 0.05)      # sciatic nerves
        m.tube((side * 0.2, 1.5, 0), (side * 1.1, -0.9, 0), 0.03)


def model_circulation(m):
    m.ellipsoid((0.1, 1.1, 0.1), (0.3, 0.35, 0.3))             # heart
    m.tube((0, 1.4, 0), (0, -0.2, 0), 0.09)                    # aorta
    m.tube((0, 1.4, 0), (0, 2.4, 0), 0.06)                     # carotid
    for side in (-1, 1):
        m.tube((0, 1.5, 0), (side * 1.0, 0.2, 0), 0.05)        # arm arteries
        m.tube((side * 1.0, 0.2, 0), (side * 1.1, -0.9, 0), 0.04)
        m.tube((0, -0.2, 0), (side * 0.4, -1.6, 0), 0.07)      # iliac, femoral
        m.tube((side * 0.4, -1.6, 0), (side * 0.42, -2.9, 0), 0.05)
        m.tube((side * 0.15, 1.45, -0.1), (side * 0.15, 2.4, -0.1), 0.04)  # jugular veins


def model_kidneys(m):
    m.tube((-0.25, 1.6, 0), (-0.25, -0.6, 0), 0.1)             # inferior vena cava
    m.tube((0.15, 1.6, 0), (0.15, -0.6, 0), 0.08)              # abdominal aorta
    for side in (-1, 1):
        m.ellipsoid((side * 0.8, 0.7, 0), (0.25, 0.5, 0.2))    # kidneys
        m.tube((side * 0.6, 0.6, 0), (side * 0.2, 0.6, 0), 0.05)  # renal vessels
        m.tube((side * 0.75, 0.25, 0), (side * 0.25, -1.1, 0), 0.03)  # ureters
    m.ellipsoid((0, -1.3, 0), (0.4, 0.3, 0.3))                 # bladder
    m.tube((0, -1.6, 0), (0, -2.0, 0), 0.04)                   # urethra


def model_reproductive(m):
    m.ellipsoid((0, 0.2, 0), (0.45, 0.6, 0.3))                 # uterus
    m.tube((0, -0.35, 0), (0, -1.3, 0), 0.12)                  # cervix and vagina
    for side in (-1, 1):
        m.tube((side * 0.4, 0.55, 0), (side * 1.1, 0.45, 0), 0.05)  # fallopian tubes
        m.ellipsoid((side * 1.05, 0.15, 0), (0.18, 0.25, 0.14))  # ovaries


MODELS = {"body": model_body, "digestive": model_digestive, "heart": model_heart, "lungs": model_lungs,
          "nervous": model_nervous, "skeleton": model_skeleton, "muscles": model_muscles,
          "circulation": model_circulation, "kidneys": model_kidneys, "reproductive": model_reproductive}


def main():
    global ROOT
    parser = argparse.ArgumentParser(description="Writes the generated assets.")
    parser.add_argument("--out", default=ROOT, help="the assets folder to write (default: assets/)")
    ROOT = parser.parse_args().out
    write("sounds/click.wav", click_wav())
    for name, color, picture, named in LAUNCHER:
        size = (250, 100) if name == "quit" else (160, 160)  # the quit button is 200 x 80 on the grid
        write("images/launcher/%s.png" % name, launcher_tile(color, picture, named, *size))
    for name, color, mark in CONTROLS:
        write("images/controls/%s.png" % name, tile(color, MARKS[mark]))
    for name, build in MODELS.items():
        mesh = Mesh()
        build(mesh)
        write("models/%s.obj" % name, mesh.obj(name), "w")


if __name__ == "__main__":
    main()
