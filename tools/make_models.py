#!/usr/bin/env python3
"""Writes the models made of named parts: one binary glTF file a body system under
assets/models/ (and a small test model under tests/fixtures/models/). Each structure a label
names is its own part, named as the scenes and content tables key on it. glTF axes: y up, the
body faces +z, and +x is the body's own left. Deterministic: running it twice gives the same bytes.

    python3 tools/make_models.py            # writes assets/models/*.glb and the test model
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from model_shapes import Model, Surface, blob, box, tube, split, add, sub, mul, norm, cross, lerp  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SIDES = (-1, 1)  # the body's right, then its left


def axis_basis(direction, roll=(0, 0, 1)):
    """Axes whose y runs along `direction`."""
    y = norm(direction)
    x = norm(cross(y, roll)) if abs(sum(a * b for a, b in zip(y, norm(roll)))) < 0.95 else norm(cross(y, (1, 0, 0)))
    z = cross(x, y)
    return (x, y, z)


def along(start, end, radii, **kw):
    """An ellipsoid stretched between two points."""
    centre = lerp(start, end, 0.5)
    half = math.dist(start, end) / 2
    return blob(centre, (radii[0], half, radii[1]), basis=axis_basis(sub(end, start)), **kw)


def mirror(p, side):
    return (p[0] * side, p[1], p[2])


# --- the heart ------------------------------------------------------------------------------
def heart():
    m = Model("heart")
    # The ventricles: the left one long, to the body's left, its tip the apex; the right one
    # in front of it, wrapped round the left's front and stopping short of the apex.
    apex = (1.05, -1.55, 0.45)
    m.add("left_ventricle", along((0.05, 0.55, -0.2), apex, (0.95, 0.8), rings=20, segments=28), facing=(0.6, -0.2, 1))
    m.add("right_ventricle", blob((-0.2, -0.3, 0.5), (0.95, 0.95, 0.5),
                                  shape=lambda p, u, v: (p[0] + 0.3 * p[1], p[1] * (1.0 if p[1] > 0 else 0.8), p[2]),
                                  basis=axis_basis((0.45, -1, 0.15)), rings=18, segments=26), facing=(0, 0, 1))
    m.add("right_atrium", blob((-0.95, 0.4, 0.15), (0.55, 0.62, 0.55)), facing=(-0.5, 0, 1))
    m.add("left_atrium", blob((0.2, 0.75, -0.65), (0.72, 0.45, 0.5)), facing=(0.3, 0.6, -1))
    # Great vessels: the aorta rises from the middle behind the pulmonary trunk, arches back
    # and to the left, and runs down behind the heart.
    m.add("aorta", tube([(-0.1, 0.6, 0.0), (-0.15, 1.3, 0.1), (-0.05, 1.85, -0.05), (0.35, 2.05, -0.45),
                         (0.65, 1.7, -0.85), (0.7, 0.6, -1.0), (0.7, -1.4, -1.0)], 0.3, segments=18), facing=(0, 0.3, 1))
    for branch in ([(-0.1, 1.9, -0.1), (-0.3, 2.55, -0.05)], [(0.2, 2.02, -0.3), (0.22, 2.6, -0.3)],
                   [(0.45, 1.98, -0.55), (0.6, 2.55, -0.6)]):
        m.add("aorta", tube(branch, 0.1, segments=10))
    # The pulmonary trunk leaves the right ventricle in front of the aorta and splits in two
    # under the arch.
    m.add("pulmonary_trunk", tube([(0.25, 0.45, 0.75), (0.35, 0.95, 0.6), (0.3, 1.3, 0.2)], 0.28, segments=16), facing=(0.2, 0.2, 1))
    m.add("pulmonary_trunk", tube([(0.3, 1.3, 0.2), (0.8, 1.4, -0.2), (1.25, 1.35, -0.4)], 0.17, segments=12))
    m.add("pulmonary_trunk", tube([(0.3, 1.3, 0.2), (-0.3, 1.4, -0.4), (-1.2, 1.35, -0.5)], 0.17, segments=12))
    m.add("superior_vena_cava", tube([(-0.8, 2.45, -0.1), (-0.85, 1.6, 0.0), (-0.92, 0.85, 0.1)], 0.24, segments=14), facing=(-0.3, 0, 1))
    m.add("inferior_vena_cava", tube([(-0.75, -1.5, -0.3), (-0.85, -0.6, -0.1), (-0.95, -0.05, 0.05)], 0.26, segments=14),
          facing=(-0.3, -0.3, 1))
    for side, x_end in ((1, 1.35), (-1, -1.3)):
        for y in (0.95, 0.55):
            start = (0.2 + side * 0.45, y, -0.75)
            m.add("pulmonary_veins", tube([start, (x_end, y + 0.05, -0.85)], 0.12, segments=10), facing=(side, 0, -0.3))
    # The coronary arteries in the grooves between the chambers.
    m.add("coronary_arteries", tube([(0.05, 0.7, 0.65), (0.35, 0.1, 0.95), (0.7, -0.8, 0.85), (0.95, -1.4, 0.6)], 0.06, segments=8))
    m.add("coronary_arteries", tube([(-0.3, 0.7, 0.55), (-0.8, 0.1, 0.62), (-1.0, -0.5, 0.35)], 0.06, segments=8))
    return m


# --- the lungs --------------------------------------------------------------------------------
def lung_surface(side):
    """One lung: a rounded apex above the collarbone, widening all the way down to a broad base
    hollowed by the dome of the diaphragm; its outer face round, its inner face flatter, the
    left one with a notch where the heart lies."""
    top, height, rings, segments = 1.75, 2.9, 26, 32
    centre_x = side * 1.3
    out = []
    for i in range(1, rings + 1):
        t = i / rings
        y = top - height * t
        apex = math.sqrt(max(0.0, 1.0 - (1.0 - min(1.0, t / 0.22)) ** 2))   # a dome over the first fifth
        width = apex * (1.0 - 0.6 * (1.0 - t) ** 2)   # the outer border bows out all the way down
        ring = []
        for j in range(segments):
            a = 2 * math.pi * j / segments
            x, z = math.cos(a), math.sin(a)
            inner = x * side < 0
            rx = 0.8 * width * (0.62 if inner else 1.0)
            if inner and side > 0 and t > 0.45:
                rx *= 1.0 - 0.4 * math.exp(-((z - 0.45) / 0.35) ** 2)  # the heart's notch, at the front
            ring.append((centre_x + rx * x - side * 0.08 * width, y, 0.72 * width * z))
        out.append(ring)
    base = (centre_x - side * 0.1, top - height + 0.45, 0.0)  # the base is hollowed by the diaphragm's dome
    return Surface().rings(out, (centre_x, top + 0.04, 0.0), base).outward()


def oblique(c):
    """Below the oblique fissure: it runs from high at the back to low at the front."""
    return c[1] < -0.2 - 0.9 * c[2]


def lungs():
    m = Model("lungs")
    right = split(lung_surface(-1), lambda c: "inferior_right_lobe" if oblique(c)
                  else ("superior_right_lobe" if c[1] > 0.35 else "middle_right_lobe"))
    for name, piece in right.items():
        m.add(name, piece, facing=(-0.5, -0.3, 1) if name == "inferior_right_lobe" else (0, 0, 1))
    left = split(lung_surface(1), lambda c: "inferior_left_lobe" if oblique(c) else "superior_left_lobe")
    for name, piece in left.items():
        m.add(name, piece, facing=(0.5, -0.3, 1) if name == "inferior_left_lobe" else (0, 0.3, 1))
    # The airways between the lungs, drawn apart from them so the tree can be seen.
    m.add("trachea", tube([(0, 2.5, 0.05), (0, 1.25, 0.0)], 0.16, segments=16), facing=(0, 0, 1))
    for ring in range(7):  # cartilage rings read as a windpipe
        y = 2.35 - ring * 0.15
        m.add("trachea", tube([(-0.19, y, 0.0), (0.19, y, 0.0)], 0.035, segments=6, smooth=False))
    m.add("right_main_bronchus", tube([(0, 1.27, 0.0), (-0.2, 1.1, 0.0), (-0.38, 0.95, 0.0)], 0.12, segments=12), facing=(0, 0, 1))
    m.add("left_main_bronchus", tube([(0, 1.27, 0.0), (0.25, 1.12, 0.0), (0.45, 0.9, 0.0)], 0.11, segments=12))
    # Lobar bronchi: three on the right, two on the left; each splits into segmental bronchi
    # that reach into their lobe.
    lobar = [((-0.38, 0.95, 0.0), (-0.6, 1.3, 0.05)), ((-0.38, 0.95, 0.0), (-0.62, 0.55, 0.2)),
             ((-0.38, 0.95, 0.0), (-0.5, 0.15, -0.05)), ((0.45, 0.9, 0.0), (0.62, 1.25, 0.05)),
             ((0.45, 0.9, 0.0), (0.58, 0.2, -0.05))]
    for start, end in lobar:
        m.add("lobar_bronchi", tube([start, lerp(start, end, 0.5), end], 0.075, segments=10), facing=(0, 0, 1))
        direction = norm(sub(end, start))
        outward = (1.0 if end[0] > 0 else -1.0, 0.0, 0.0)
        for k, turn in enumerate((-0.5, 0.0, 0.5)):
            spread = norm(cross(direction, (0, 0, 1)))
            tip = add(end, add(mul(norm(add(direction, mul(outward, 0.6))), 0.32), add(mul(spread, turn * 0.3), (0, 0, 0.12 * (k - 1)))))
            m.add("segmental_bronchi", tube([end, tip], 0.04, segments=8), facing=(0, 0, 1))
    return m


# --- the skeleton -------------------------------------------------------------------------------
def skeleton():
    m = Model("skeleton")
    cranium = blob((0, 2.62, -0.05), (0.4, 0.42, 0.48),
                   shape=lambda p, u, v: (p[0], p[1] if p[1] > -0.1 else -0.1 + (p[1] + 0.1) * 0.5, p[2]))
    m.add("cranium", cranium, facing=(0, 0.6, 1))
    m.add("facial_bones", blob((0, 2.3, 0.25), (0.3, 0.25, 0.2)), facing=(0, 0, 1))
    m.add("facial_bones", tube([(-0.25, 2.2, 0.05), (-0.18, 2.0, 0.25), (0, 1.95, 0.32), (0.18, 2.0, 0.25), (0.25, 2.2, 0.05)], 0.06))
    # Backbone: vertebrae from the neck to the tailbone, with the sacrum in the pelvis.
    for i in range(24):
        y = 2.0 - i * 0.085 - (0.03 * max(0, i - 7))
        width = 0.11 + 0.07 * i / 23
        m.add("backbone", box((0, y, -0.25 + 0.06 * math.sin(i / 23 * math.pi)), (width * 2, 0.065, 0.2)), facing=(0, 0, -1))
    # Ribs: twelve pairs curving round from the backbone to the front; the upper ones meet the
    # sternum through the costal cartilages (the rest of the bony thorax).
    for i in range(12):
        y = 1.55 - i * 0.1
        spread = 0.45 + 0.35 * math.sin(min(1.0, (i + 2) / 8) * math.pi / 2)
        for side in SIDES:
            back = (side * 0.12, y, -0.25)
            front_y = y - 0.25 - 0.03 * i
            reach = 0.7 if i < 10 else 0.35
            points = [back, (side * spread * 0.8, y + 0.03, -0.3), (side * spread, y - 0.08, 0.0),
                      (side * spread * 0.8, front_y + 0.05, 0.25 * reach + 0.1)]
            m.add("rib_cage", tube(points, 0.03, segments=6), facing=(side * 0.3, 0, 1))
            if i < 7:
                m.add("bony_thorax", tube([points[-1], (side * 0.1, 1.28 - i * 0.09, 0.3)], 0.025, segments=6),
                      facing=(0, 0, 1))
    m.add("sternum", box((0, 1.2, 0.32), (0.16, 0.75, 0.06)), facing=(0, 0, 1))
    for side in SIDES:
        m.add("clavicle", tube([(side * 0.1, 1.65, 0.25), (side * 0.4, 1.72, 0.22), (side * 0.72, 1.78, 0.0)], 0.04, segments=8))
        m.add("scapula", blob((side * 0.5, 1.38, -0.38), (0.22, 0.3, 0.04),
                              shape=lambda p, u, v: (p[0] * (0.4 + 0.6 * (p[1] + 0.3) / 0.6), p[1], p[2])), facing=(0, 0, -1))
        m.add("humerus", tube([(side * 0.78, 1.7, 0.0), (side * 0.85, 1.2, 0.0), (side * 0.95, 0.62, 0.0)],
                              lambda t: 0.07 + 0.04 * (abs(t - 0.5) * 2) ** 3, segments=10))
        m.add("humerus", blob((side * 0.8, 1.7, 0.0), (0.1, 0.1, 0.1)))
        m.add("radius", tube([(side * 1.02, 0.6, 0.04), (side * 1.12, -0.3, 0.08)], lambda t: 0.04 + 0.02 * t, segments=8))
        m.add("ulna", tube([(side * 0.9, 0.64, -0.05), (side * 0.98, -0.3, -0.02)], lambda t: 0.05 - 0.02 * t, segments=8),
              facing=(side * -0.3, 0, 1))
        for k in range(4):
            m.add("carpals", box((side * (0.98 + k * 0.055), -0.38, 0.03), (0.05, 0.08, 0.06)))
        for k in range(5):
            x = side * (0.95 + k * 0.05)
            m.add("metacarpals", tube([(x, -0.44, 0.03), (x + side * 0.01, -0.66, 0.04)], 0.018, segments=6))
            m.add("hand_phalanges", tube([(x + side * 0.01, -0.68, 0.04), (x + side * 0.015, -0.86 + 0.03 * abs(k - 2), 0.05)], 0.015, segments=6))
        m.add("femur", tube([(side * 0.22, -0.15, 0.0), (side * 0.35, -0.3, 0.0), (side * 0.36, -0.9, 0.05), (side * 0.33, -1.48, 0.05)],
                            lambda t: 0.07 + 0.04 * (abs(t - 0.5) * 2) ** 3, segments=10))
        m.add("femur", blob((side * 0.2, -0.12, 0.0), (0.09, 0.09, 0.09)))
        m.add("patella", blob((side * 0.33, -1.48, 0.16), (0.07, 0.08, 0.04)))
        m.add("tibia", tube([(side * 0.31, -1.55, 0.05), (side * 0.31, -2.7, 0.05)], lambda t: 0.07 - 0.025 * math.sin(t * math.pi), segments=10))
        m.add("fibula", tube([(side * 0.43, -1.6, -0.02), (side * 0.45, -2.72, -0.02)], 0.03, segments=8), facing=(side, 0, 0.6))
        m.add("tarsals", box((side * 0.36, -2.82, -0.02), (0.15, 0.12, 0.28)))
        for k in range(5):
            x = side * (0.28 + k * 0.045)
            m.add("metatarsals", tube([(x, -2.85, 0.13), (x + side * 0.01, -2.92, 0.35)], 0.018, segments=6))
            m.add("foot_phalanges", tube([(x + side * 0.01, -2.93, 0.37), (x + side * 0.012, -2.95, 0.46)], 0.016, segments=6))
    # The pelvis: two hip bones like open bowls and the sacrum between them.
    for side in SIDES:
        m.add("pelvis", blob((side * 0.3, 0.1, -0.05), (0.28, 0.3, 0.1),
                             basis=axis_basis((side * 0.35, 1, 0.0), roll=(side * 0.7, 0, 1))), facing=(0, 0, 1))
        m.add("pelvis", tube([(side * 0.2, -0.12, 0.12), (side * 0.08, -0.2, 0.18)], 0.05, segments=8))
    m.add("pelvis", box((0, 0.0, -0.2), (0.22, 0.35, 0.08)))
    return m


# --- the body ------------------------------------------------------------------------------------
def body():
    m = Model("body")
    m.add("head", blob((0, 2.62, -0.05), (0.38, 0.45, 0.42)), facing=(0, 0.7, -0.5))
    m.add("face", blob((0, 2.45, 0.2), (0.3, 0.32, 0.2)), facing=(0, 0, 1))
    m.add("face", blob((0, 2.43, 0.38), (0.05, 0.09, 0.06)))  # nose
    m.add("neck", tube([(0, 2.15, -0.03), (0, 1.75, 0.0)], 0.17, segments=16))
    m.add("thorax", blob((0, 1.25, 0.0), (0.62, 0.55, 0.33)), facing=(0, 0, 1))
    m.add("abdomen", blob((0, 0.45, 0.0), (0.53, 0.45, 0.3)))
    m.add("pelvis", blob((0, -0.05, 0.0), (0.55, 0.28, 0.3)))
    # The right upper and lower limb are in their named regions; the left ones are each one
    # part, the limb as a whole.
    def arm(side, parts):
        shoulder = (side * 0.72, 1.62, 0.0)
        elbow, wrist, hand = (side * 0.92, 0.62, 0.0), (side * 1.04, -0.32, 0.05), (side * 1.1, -0.85, 0.07)
        pieces = {"shoulder": [blob(shoulder, (0.22, 0.2, 0.2))],
                  "arm": [tube([add(shoulder, (side * 0.03, -0.15, 0)), add(elbow, (0, 0.12, 0))], lambda t: 0.14 - 0.03 * t)],
                  "elbow": [blob(elbow, (0.11, 0.12, 0.11))],
                  "forearm": [tube([add(elbow, (0, -0.1, 0)), add(wrist, (0, 0.08, 0))], lambda t: 0.1 - 0.035 * t)],
                  "wrist": [blob(wrist, (0.065, 0.07, 0.05))],
                  "hand": [blob(lerp(wrist, hand, 0.5), (0.08, 0.24, 0.04), basis=axis_basis(sub(hand, wrist)))]}
        for name, surfaces in pieces.items():
            m.add(parts.get(name, name), *surfaces, facing=(side * 0.4, 0, 1))

    def leg(side, parts):
        hip, knee, ankle = (side * 0.3, -0.15, 0.0), (side * 0.35, -1.45, 0.03), (side * 0.38, -2.7, 0.0)
        pieces = {"thigh": [tube([hip, add(knee, (0, 0.14, 0))], lambda t: 0.24 - 0.1 * t, segments=16)],
                  "knee": [blob(knee, (0.13, 0.15, 0.14))],
                  "leg": [tube([add(knee, (0, -0.12, 0)), add(ankle, (0, 0.1, 0))], lambda t: 0.12 + 0.03 * math.sin(t * 3) - 0.05 * t, segments=14)],
                  "ankle": [blob(ankle, (0.08, 0.09, 0.08))],
                  "foot": [box((side * 0.38, -2.85, 0.12), (0.17, 0.12, 0.38))],
                  "toe": [blob((side * (0.3 + k * 0.035), -2.87, 0.33 - 0.01 * k), (0.018, 0.03, 0.04)) for k in range(5)]}
        for name, surfaces in pieces.items():
            m.add(parts.get(name, name), *surfaces, facing=(0, 0, 1) if name != "foot" else (0, 0.6, 1))

    arm(-1, {})
    arm(1, {name: "upper_limb" for name in ("shoulder", "arm", "elbow", "forearm", "wrist", "hand")})
    leg(-1, {})
    leg(1, {name: "lower_limb" for name in ("thigh", "knee", "leg", "ankle", "foot", "toe")})
    return m


# --- the muscles ---------------------------------------------------------------------------------
def muscles():
    m = Model("muscles")
    # The figure underneath, so the muscles lie on a body.
    for surface in (blob((0, 2.6, -0.02), (0.36, 0.45, 0.4)), tube([(0, 2.2, 0), (0, 1.75, 0)], 0.16),
                    blob((0, 1.0, -0.02), (0.55, 0.9, 0.3)), blob((0, -0.02, 0.0), (0.5, 0.3, 0.28))):
        m.add("body", surface)
    for side in SIDES:
        m.add("body", tube([(side * 0.72, 1.6, -0.03), (side * 0.92, 0.62, -0.04), (side * 1.04, -0.32, 0.0)], 0.09),
              tube([(side * 0.3, -0.15, -0.04), (side * 0.35, -1.45, -0.02), (side * 0.38, -2.7, -0.04)], 0.13),
              box((side * 0.38, -2.85, 0.1), (0.16, 0.11, 0.36)), blob((side * 1.1, -0.6, 0.05), (0.08, 0.25, 0.04)))
        f = (side * 0.3, 0, 1)
        m.add("deltoid", blob((side * 0.76, 1.55, 0.0), (0.2, 0.28, 0.2)), facing=(side * 0.6, 0.2, 1))
        m.add("pectoralis_major", blob((side * 0.3, 1.4, 0.22), (0.3, 0.2, 0.1),
                                       basis=axis_basis((side * 0.3, 1, 0), roll=(0, 0, 1))), facing=(0, 0, 1))
        m.add("rotator_cuff", blob((side * 0.5, 1.42, -0.3), (0.24, 0.18, 0.07)), facing=(0, 0, -1))
        m.add("biceps_brachii", along((side * 0.8, 1.35, 0.12), (side * 0.9, 0.72, 0.12), (0.08, 0.08)), facing=f)
        m.add("brachialis", along((side * 0.95, 1.0, 0.03), (side * 0.95, 0.6, 0.06), (0.06, 0.05)), facing=(side, 0, 0.6))
        m.add("brachioradialis", along((side * 1.0, 0.8, 0.06), (side * 1.08, -0.2, 0.07), (0.05, 0.045)), facing=(side * 0.7, 0, 1))
        m.add("pronator_teres", along((side * 0.86, 0.6, 0.1), (side * 0.98, 0.15, 0.1), (0.035, 0.035)), facing=(0, 0, 1))
        m.add("external_oblique", blob((side * 0.38, 0.55, 0.16), (0.17, 0.4, 0.13)), facing=(side * 0.5, 0, 1))
        m.add("iliopsoas", along((side * 0.14, 0.05, 0.22), (side * 0.27, -0.35, 0.23), (0.06, 0.04)), facing=(0, 0, 1))
        m.add("quadriceps", along((side * 0.33, -0.25, 0.1), (side * 0.36, -1.35, 0.1), (0.17, 0.12)), facing=(side * 0.2, 0, 1))
        m.add("adductor_muscles", along((side * 0.13, -0.3, 0.05), (side * 0.3, -1.05, 0.03), (0.08, 0.09)), facing=(-side, 0, 1))
        m.add("tibialis_anterior", along((side * 0.32, -1.6, 0.1), (side * 0.35, -2.55, 0.08), (0.05, 0.04)), facing=(0, 0, 1))
        m.add("fibularis_longus", along((side * 0.46, -1.6, 0.0), (side * 0.48, -2.3, -0.01), (0.05, 0.05)), facing=(side, 0, 0.5))
        m.add("fibularis_brevis", along((side * 0.47, -2.2, -0.01), (side * 0.46, -2.7, 0.0), (0.04, 0.04)), facing=(side, 0, 0.3))
    m.add("rectus_abdominis", box((0, 0.55, 0.27), (0.32, 0.95, 0.07), rounding=0.5), facing=(0, 0, 1))
    return m


# --- the nervous system ----------------------------------------------------------------------------
def nervous():
    m = Model("nervous")
    def brain_shape(p, u, v):
        x, y, z = p
        groove = 0.06 * math.exp(-(x / 0.05) ** 2) * (y > -0.1)   # the cleft between the halves
        wrinkle = 0.015 * math.sin(9 * z + 5 * y) * math.sin(8 * x)
        return (x, y - groove + wrinkle, z + wrinkle)
    m.add("brain", blob((0, 2.55, 0.0), (0.38, 0.34, 0.48), brain_shape, rings=22, segments=30), facing=(0.3, 0.5, 1))
    m.add("cerebellum", blob((0, 2.28, -0.32), (0.26, 0.13, 0.15)), facing=(0, 0, -1))
    m.add("spinal_cord", tube([(0, 2.3, -0.1), (0, 1.2, -0.2), (0, 0.2, -0.15), (0, -0.15, -0.2)], 0.045, segments=10), facing=(0, 0, 1))
    groups = [("cervical_nerves", 8, 2.15, 1.6), ("thoracic_nerves", 12, 1.55, 0.3), ("lumbar_nerves", 5, 0.25, -0.05),
              ("sacral_nerves", 5, -0.08, -0.3)]
    for name, count, top, bottom in groups:
        for i in range(count):
            y = top - (top - bottom) * i / max(1, count - 1)
            for side in SIDES:
                if name == "thoracic_nerves":   # along the ribs, round to the front
                    points = [(side * 0.03, y, -0.18), (side * 0.45, y - 0.08, -0.1), (side * 0.6, y - 0.2, 0.12)]
                elif name == "cervical_nerves":
                    points = [(side * 0.03, y, -0.12), (side * 0.25, y - 0.1, -0.05), (side * 0.45, y - 0.25, 0.0)]
                else:
                    points = [(side * 0.03, y, -0.18), (side * 0.18, y - 0.15, -0.05), (side * 0.22, y - 0.3, 0.0)]
                m.add(name, tube(points, 0.018, segments=6), facing=(side * 0.3, 0, 1))
    for side in SIDES:
        # The nerves of the arm gather from the lower neck nerves.
        m.add("arm_nerves", tube([(side * 0.45, 1.45, 0.0), (side * 0.85, 1.2, 0.05), (side * 0.95, 0.6, 0.06),
                                  (side * 1.05, -0.3, 0.08), (side * 1.1, -0.7, 0.08)], 0.022, segments=6))
        m.add("sciatic_nerve", tube([(side * 0.2, -0.3, -0.05), (side * 0.3, -0.6, -0.1), (side * 0.35, -1.4, -0.08)], 0.04, segments=8),
              facing=(side * 0.4, 0, 1))
        for branch in ((0.28, 0.05), (0.42, -0.05)):
            m.add("leg_nerves", tube([(side * 0.35, -1.4, -0.08), (side * branch[0], -2.0, branch[1]), (side * branch[0], -2.75, 0.05),
                                      (side * (branch[0] - 0.02), -2.9, 0.3)], 0.025, segments=6))
    return m


# --- the circulation --------------------------------------------------------------------------------
def circulation():
    m = Model("circulation")
    m.add("heart", blob((0.12, 1.2, 0.08), (0.24, 0.3, 0.2), basis=axis_basis((0.5, -1, 0.3))), facing=(0, 0, 1))
    m.add("aorta", tube([(0.05, 1.35, 0.1), (0.0, 1.65, 0.05), (0.12, 1.75, -0.08), (0.1, 1.4, -0.15), (0.05, 0.5, -0.1),
                         (0.0, -0.05, -0.05)], 0.06, segments=10), facing=(0, 0, 1))
    m.add("superior_vena_cava", tube([(-0.15, 1.82, -0.02), (-0.13, 1.3, 0.05)], 0.05, segments=10))
    m.add("inferior_vena_cava", tube([(-0.1, 1.1, 0.0), (-0.1, 0.4, -0.05), (-0.08, -0.05, -0.03)], 0.06, segments=10), facing=(-0.3, 0, 1))
    # Pulmonary vessels to both lungs' roots.
    for side in SIDES:
        m.add("pulmonary_artery", tube([(0.1, 1.45, 0.15), (side * 0.25, 1.5, 0.0), (side * 0.5, 1.45, -0.05)], 0.035, segments=8),
              facing=(0, 0.3, 1))
        m.add("pulmonary_vein", tube([(0.05 + side * 0.1, 1.15, -0.1), (side * 0.35, 1.2, -0.1), (side * 0.5, 1.2, -0.12)], 0.03, segments=8))
    # Arteries on one side of the heart, veins beside them; both sides of the body alike.
    for side in SIDES:
        s = side
        subclavian_start = (0.05 + s * 0.03, 1.72, -0.05)
        m.add("subclavian_artery", tube([subclavian_start, (s * 0.35, 1.8, -0.02), (s * 0.7, 1.62, 0.0)], 0.03, segments=8))
        m.add("brachial_artery", tube([(s * 0.7, 1.62, 0.0), (s * 0.84, 1.0, 0.06), (s * 0.92, 0.6, 0.08)], 0.025, segments=8), facing=(s * 0.3, 0, 1))
        m.add("radial_artery", tube([(s * 0.92, 0.6, 0.08), (s * 1.02, 0.1, 0.1), (s * 1.06, -0.35, 0.1)], 0.018, segments=6), facing=(s * 0.3, 0, 1))
        m.add("ulnar_artery", tube([(s * 0.92, 0.6, 0.08), (s * 0.95, 0.0, 0.04), (s * 0.98, -0.35, 0.04)], 0.016, segments=6))
        m.add("common_carotid_artery", tube([(s * 0.05, 1.72, -0.02), (s * 0.12, 2.05, 0.02)], 0.03, segments=8))
        m.add("internal_carotid_artery", tube([(s * 0.12, 2.05, 0.02), (s * 0.13, 2.35, -0.05), (s * 0.1, 2.6, -0.02)], 0.024, segments=8), facing=(s, 0, 0.5))
        m.add("external_carotid_artery", tube([(s * 0.12, 2.05, 0.02), (s * 0.2, 2.3, 0.12), (s * 0.28, 2.55, 0.1)], 0.022, segments=8), facing=(s * 0.4, 0, 1))
        m.add("iliac_artery", tube([(0.0, -0.05, -0.05), (s * 0.18, -0.25, 0.0), (s * 0.28, -0.45, 0.06)], 0.04, segments=8))
        m.add("femoral_artery", tube([(s * 0.28, -0.45, 0.06), (s * 0.3, -1.0, 0.05), (s * 0.33, -1.4, -0.05)], 0.032, segments=8), facing=(s * 0.2, 0, 1))
        m.add("anterior_tibial_artery", tube([(s * 0.34, -1.55, -0.02), (s * 0.37, -1.75, 0.08), (s * 0.37, -2.7, 0.08), (s * 0.36, -2.88, 0.3)], 0.02, segments=6))
        m.add("posterior_tibial_artery", tube([(s * 0.33, -1.4, -0.05), (s * 0.31, -2.0, -0.1), (s * 0.33, -2.7, -0.08)], 0.02, segments=6), facing=(-s * 0.4, 0, -1))
        # Veins, a little outside and behind the arteries.
        m.add("subclavian_vein", tube([(s * 0.15, 1.82, 0.02), (s * 0.38, 1.74, 0.05), (s * 0.68, 1.55, 0.04)], 0.032, segments=8), facing=(0, -0.2, 1))
        m.add("internal_jugular_vein", tube([(s * 0.15, 1.82, 0.02), (s * 0.18, 2.1, 0.0), (s * 0.17, 2.45, -0.08)], 0.03, segments=8), facing=(s * 0.6, 0, 1))
        m.add("external_jugular_vein", tube([(s * 0.3, 1.76, 0.05), (s * 0.28, 2.1, 0.06), (s * 0.3, 2.4, 0.02)], 0.018, segments=6), facing=(s, 0, 0.4))
        m.add("cephalic_vein", tube([(s * 0.62, 1.6, 0.08), (s * 0.82, 1.1, 0.1), (s * 0.97, 0.55, 0.06), (s * 1.1, -0.3, 0.06)], 0.018, segments=6), facing=(s * 0.6, 0, 1))
        m.add("renal_vein", tube([(-0.1, 0.7, 0.0), (s * 0.35, 0.68, -0.05)], 0.03, segments=8))
        m.add("kidney", blob((s * 0.45, 0.68, -0.1), (0.09, 0.18, 0.07)))
        m.add("iliac_vein", tube([(-0.08, -0.05, -0.03), (s * 0.15, -0.28, -0.04), (s * 0.22, -0.45, 0.0)], 0.042, segments=8))
        m.add("femoral_vein", tube([(s * 0.22, -0.45, 0.0), (s * 0.24, -1.0, 0.0), (s * 0.28, -1.42, -0.1)], 0.035, segments=8), facing=(-s * 0.5, 0, 1))
        m.add("posterior_tibial_vein", tube([(s * 0.28, -1.42, -0.1), (s * 0.28, -2.0, -0.14), (s * 0.3, -2.72, -0.12)], 0.022, segments=6), facing=(-s * 0.3, 0, -1))
        m.add("great_saphenous_vein", tube([(s * 0.22, -0.45, 0.06), (s * 0.19, -1.0, 0.12), (s * 0.24, -1.45, 0.08),
                                            (s * 0.27, -2.2, 0.08), (s * 0.3, -2.72, 0.14)], 0.02, segments=6), facing=(-s * 0.4, 0, 1))
    return m


# --- the digestive tract ------------------------------------------------------------------------------
def digestive():
    m = Model("digestive")
    m.add("oesophagus", tube([(0, 2.6, -0.1), (-0.02, 1.8, -0.1), (0.05, 1.1, -0.05), (0.2, 0.85, 0.0)], 0.08, segments=12), facing=(0, 0, 1))
    # The stomach: a J-shaped bag under the left ribs.
    m.add("stomach", tube([(0.2, 0.85, 0.0), (0.5, 0.9, 0.05), (0.62, 0.6, 0.12), (0.45, 0.3, 0.16), (0.1, 0.35, 0.15), (-0.05, 0.45, 0.12)],
                          lambda t: 0.12 + 0.2 * math.sin(min(1.0, t * 1.4) * math.pi) * (1 - 0.4 * t), segments=16), facing=(0.2, 0.2, 1))
    # The liver: a wedge under the right ribs, thick on the right, thin where it reaches left,
    # its upper face domed under the diaphragm and its lower face flat.
    def liver_shape(p, u, v):
        x, y, z = p
        # A rounded slab first (a superellipse in x), so the right end stays thick.
        x = math.copysign(abs(x / 0.8) ** 0.5 * 0.8, x)
        thickness = 0.3 + 0.9 * min(1.0, max(0.0, (0.7 - x) / 1.4))
        y = y * thickness if y > 0 else y * thickness * 0.5
        return (x, y - 0.1 * x, z * (0.55 + 0.45 * thickness))
    m.add("liver", blob((-0.3, 0.85, 0.05), (0.8, 0.42, 0.42), liver_shape, rings=18, segments=28), facing=(-0.2, 0.2, 1))
    m.add("gallbladder", along((-0.25, 0.6, 0.3), (-0.15, 0.38, 0.35), (0.06, 0.05)))
    m.add("pancreas", along((-0.1, 0.4, -0.05), (0.55, 0.5, -0.1), (0.07, 0.05)), facing=(0, -0.3, 1))
    # The small intestine: a long coil in the middle of the belly.
    coil = []
    for k in range(60):
        t = k / 59
        angle = t * 9 * math.pi
        r = 0.18 + 0.12 * math.sin(t * 5 * math.pi)
        coil.append((0.02 + r * math.cos(angle) * 1.3, 0.1 - 0.75 * t + r * 0.5 * math.sin(angle), 0.12 + 0.08 * math.sin(angle * 0.5)))
    m.add("small_intestine", tube([(-0.05, 0.45, 0.12)] + coil + [(-0.45, -0.55, 0.05)], 0.065, segments=10, smooth=True), facing=(0, 0, 1))
    # The large intestine frames it: up the right, across, down the left, then the S-bend.
    m.add("large_intestine", tube([(-0.45, -0.6, 0.05), (-0.55, -0.3, 0.05), (-0.58, 0.35, 0.05), (-0.3, 0.45, 0.2), (0.3, 0.42, 0.22),
                                   (0.6, 0.4, 0.05), (0.62, -0.2, 0.0), (0.55, -0.6, 0.0), (0.25, -0.75, 0.1), (0.05, -0.85, -0.05)],
                                  lambda t: 0.12 - 0.03 * t, segments=14), facing=(0, 0, 1))
    m.add("rectum", tube([(0.05, -0.85, -0.05), (0.0, -1.05, -0.12), (0.0, -1.3, -0.05)], 0.085, segments=12), facing=(0, -0.2, 1))
    m.add("anus", tube([(0.0, -1.3, -0.05), (0.0, -1.45, -0.02)], 0.05, segments=12), facing=(0, -0.5, 1))
    m.add("anus", blob((0.0, -1.47, -0.02), (0.07, 0.02, 0.07)))
    return m


# --- the kidneys and urinary tract -----------------------------------------------------------------------
def kidneys():
    m = Model("kidneys")
    m.add("inferior_vena_cava", tube([(-0.2, 1.9, 0.0), (-0.2, 0.5, 0.02), (-0.18, -0.6, 0.0)], 0.12, segments=14), facing=(-0.2, 0, 1))
    m.add("abdominal_aorta", tube([(0.12, 1.9, -0.05), (0.12, 0.5, -0.02), (0.1, -0.6, -0.02)], 0.1, segments=14), facing=(0.2, 0, 1))
    for side in SIDES:
        def bean(p, u, v, side=side):
            x, y, z = p
            dent = 0.35 * math.exp(-(y / 0.25) ** 2) if x * side < 0 else 0.0   # the hilum faces the middle
            return (x * (1 - dent), y, z)
        m.add("kidney", blob((side * 0.8, 0.75, -0.05), (0.28, 0.5, 0.2), bean, rings=18, segments=24,
                             basis=axis_basis((side * -0.15, 1, 0))), facing=(side * 0.3, 0, 1))
        m.add("adrenal_gland", blob((side * 0.72, 1.3, -0.05), (0.14, 0.1, 0.06)), facing=(0, 0.3, 1))
        m.add("renal_vein", tube([(-0.2, 0.72, 0.04), (side * 0.3, 0.74, 0.06), (side * 0.6, 0.76, 0.02)], 0.05, segments=10), facing=(0, 0.2, 1))
        m.add("renal_artery", tube([(0.12, 0.85, -0.05), (side * 0.35, 0.86, -0.07), (side * 0.6, 0.85, -0.06)], 0.04, segments=10), facing=(0, 0.5, 1))
        m.add("ureter", tube([(side * 0.62, 0.55, 0.0), (side * 0.45, 0.0, 0.02), (side * 0.35, -0.8, 0.05), (side * 0.2, -1.25, 0.1)], 0.03, segments=8),
              facing=(0, 0, 1))
    m.add("bladder", blob((0, -1.35, 0.15), (0.38, 0.3, 0.3), shape=lambda p, u, v: (p[0] * (1 - 0.3 * max(0.0, -p[1]) / 0.3), p[1], p[2])), facing=(0, 0, 1))
    m.add("urethra", tube([(0, -1.62, 0.15), (0, -1.9, 0.2), (0, -2.15, 0.25)], 0.035, segments=10), facing=(0, 0, 1))
    return m


# --- the reproductive system ----------------------------------------------------------------------------
def reproductive():
    m = Model("reproductive")
    m.add("uterus", blob((0, 0.45, 0.0), (0.42, 0.55, 0.28), shape=lambda p, u, v: (p[0] * (0.55 + 0.45 * (p[1] + 0.55) / 1.1), p[1], p[2])),
          facing=(0, 0, 1))
    m.add("cervix", tube([(0, -0.08, 0.0), (0, -0.4, 0.02)], lambda t: 0.17 - 0.03 * t, segments=16), facing=(0, 0, 1))
    m.add("vagina", tube([(0, -0.4, 0.02), (0, -0.9, 0.08), (0, -1.3, 0.15)], lambda t: 0.14 + 0.02 * t, segments=16, flatten=0.7), facing=(0, 0, 1))
    m.add("vulva", blob((0, -1.42, 0.2), (0.18, 0.16, 0.08)), facing=(0, -0.3, 1))
    for side in SIDES:
        m.add("fallopian_tube", tube([(side * 0.32, 0.85, 0.0), (side * 0.6, 1.0, 0.0), (side * 0.95, 0.9, 0.02), (side * 1.1, 0.6, 0.05),
                                      (side * 1.05, 0.35, 0.08)], lambda t: 0.045 + 0.06 * t ** 4, segments=10), facing=(0, 0.3, 1))
        for k in range(6):   # the fringe at the open end
            angle = k / 6 * 2 * math.pi
            m.add("fallopian_tube", tube([(side * 1.05, 0.35, 0.08), (side * (1.05 + 0.09 * math.cos(angle)), 0.22, 0.08 + 0.09 * math.sin(angle))], 0.018, segments=5))
        m.add("ovary", blob((side * 0.82, 0.4, -0.05), (0.18, 0.12, 0.1)), facing=(0, 0, 1))
        m.add("ovarian_ligament", tube([(side * 0.35, 0.65, -0.02), (side * 0.66, 0.42, -0.05)], 0.025, segments=6))
    return m


# --- a small model for tests: three blocks, one behind another -----------------------------------------
def blocks():
    m = Model("blocks")
    m.add("front", box((0.5, 0, 0.5), (1, 1, 0.4), rounding=0.1), facing=(0, 0, 1))
    m.add("behind", box((0.5, 0, -0.5), (1.2, 1.2, 0.4), rounding=0.1), facing=(0, 0, -1))
    m.add("side", box((-1.0, 0, 0), (0.6, 0.6, 0.6), rounding=0.1), facing=(0, 0, 1))
    return m


MODELS = {"body": body, "digestive": digestive, "heart": heart, "lungs": lungs, "nervous": nervous, "skeleton": skeleton,
          "muscles": muscles, "circulation": circulation, "kidneys": kidneys, "reproductive": reproductive}


def write(path, data, root=ROOT):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write(data)


def part_names(system):
    """The part names of a system's model, sorted (the order the file holds them in)."""
    return sorted(MODELS[system]().parts)


def main():
    parser = argparse.ArgumentParser(description="Writes the models made of named parts.")
    parser.add_argument("--out", default=os.path.join(ROOT, "assets"), help="the assets folder to write (default: assets/)")
    out = parser.parse_args().out
    for name, build in MODELS.items():
        model = build()
        write("models/%s.glb" % name, model.glb(), out)
        print("%-13s %3d parts %6d triangles" % (name, len(model.parts), model.triangle_count()))
    write("tests/fixtures/models/blocks.glb", blocks().glb())


if __name__ == "__main__":
    main()
