"""Shapes for the models made of named parts: closed surfaces built from rings of points,
tubes swept along paths, surfaces split into parts, and a binary glTF (.glb) writer.
Standard library only; the same input always gives the same bytes."""
import json
import math
import struct


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    n = math.sqrt(dot(a, a))
    return mul(a, 1.0 / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def lerp(a, b, t):
    return add(a, mul(sub(b, a), t))


class Surface:
    """Triangles with shared vertices; smooth normals are averaged from the faces."""

    def __init__(self):
        self.positions, self.triangles = [], []

    def vertex(self, p):
        self.positions.append(tuple(float(c) for c in p))
        return len(self.positions) - 1

    def rings(self, rings, start=None, end=None):
        """Joins rings of equal length (closed loops) into a band, fanned to `start` and `end` points."""
        count = len(rings[0])
        ids = [[self.vertex(p) for p in ring] for ring in rings]
        for a, b in zip(ids, ids[1:]):
            for j in range(count):
                k = (j + 1) % count
                self.triangles.append((a[j], b[j], b[k]))
                self.triangles.append((a[j], b[k], a[k]))
        if start is not None:
            s = self.vertex(start)
            for j in range(count):
                self.triangles.append((s, ids[0][j], ids[0][(j + 1) % count]))
        if end is not None:
            e = self.vertex(end)
            for j in range(count):
                self.triangles.append((e, ids[-1][(j + 1) % count], ids[-1][j]))
        return self

    def merge(self, other):
        base = len(self.positions)
        self.positions += other.positions
        self.triangles += [(a + base, b + base, c + base) for a, b, c in other.triangles]
        return self

    def face_normal(self, tri):
        a, b, c = (self.positions[i] for i in tri)
        return cross(sub(b, a), sub(c, a))

    def outward(self):
        """Turns every triangle over when the surface's signed volume says it faces inwards."""
        volume = sum(dot(self.positions[a], cross(self.positions[b], self.positions[c])) for a, b, c in self.triangles)
        if volume < 0:
            self.triangles = [(a, c, b) for a, b, c in self.triangles]
        return self

    def normals(self):
        sums = [(0.0, 0.0, 0.0)] * len(self.positions)
        for tri in self.triangles:
            n = self.face_normal(tri)
            for i in tri:
                sums[i] = add(sums[i], n)
        return [norm(n) for n in sums]


# --- closed shapes --------------------------------------------------------------------------
def blob(center, radii, shape=None, rings=14, segments=20, basis=None):
    """An ellipsoid, optionally bent: shape(p, u, v) moves each point (u: 0 top to 1 bottom,
    v: 0..1 round). `basis` turns it (three axis vectors)."""
    bx, by, bz = basis or ((1, 0, 0), (0, 1, 0), (0, 0, 1))
    out = []
    for i in range(1, rings):
        phi = math.pi * i / rings
        ring = []
        for j in range(segments):
            theta = 2 * math.pi * j / segments
            local = (radii[0] * math.sin(phi) * math.cos(theta), radii[1] * math.cos(phi), radii[2] * math.sin(phi) * math.sin(theta))
            if shape:
                local = shape(local, i / rings, j / segments)
            ring.append(add(center, add(add(mul(bx, local[0]), mul(by, local[1])), mul(bz, local[2]))))
        out.append(ring)

    def pole(y, u):
        local = (0.0, y, 0.0)
        if shape:
            local = shape(local, u, 0.0)
        return add(center, add(add(mul(bx, local[0]), mul(by, local[1])), mul(bz, local[2])))

    return Surface().rings(out, pole(radii[1], 0.0), pole(-radii[1], 1.0)).outward()


def catmull(points, steps=6):
    """A smooth path through `points`."""
    if len(points) < 3:
        return [lerp(points[0], points[-1], i / steps) for i in range(steps + 1)]
    out = []
    padded = [points[0]] + list(points) + [points[-1]]
    for k in range(1, len(padded) - 2):
        p0, p1, p2, p3 = padded[k - 1], padded[k], padded[k + 1], padded[k + 2]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[i]) + (-p0[i] + p2[i]) * t + (2 * p0[i] - 5 * p1[i] + 4 * p2[i] - p3[i]) * t2
                                    + (-p0[i] + 3 * p1[i] - 3 * p2[i] + p3[i]) * t3) for i in range(3)))
    out.append(tuple(points[-1]))
    return out


def tube(points, radius, segments=12, smooth=True, flatten=1.0):
    """A closed tube along a path through `points`; `radius` is a number or a function of the
    path fraction (0 at the start, 1 at the end). `flatten` squashes the second cross axis."""
    path = catmull(points) if smooth else list(points)
    lengths = [0.0]
    for a, b in zip(path, path[1:]):
        lengths.append(lengths[-1] + math.sqrt(dot(sub(b, a), sub(b, a))))
    total = lengths[-1] or 1.0
    radius_at = radius if callable(radius) else (lambda t: radius)
    # Frames carried along the path so the rings do not twist.
    tangent = norm(sub(path[1], path[0]))
    helper = (0, 0, 1) if abs(tangent[2]) < 0.9 else (1, 0, 0)
    normal = norm(cross(tangent, helper))
    rings = []
    for i, p in enumerate(path):
        ahead = path[min(i + 1, len(path) - 1)]
        behind = path[max(i - 1, 0)]
        t_new = norm(sub(ahead, behind))
        normal = norm(sub(normal, mul(t_new, dot(normal, t_new))))
        binormal = cross(t_new, normal)
        r = radius_at(lengths[i] / total)
        rings.append([add(p, add(mul(normal, r * math.cos(2 * math.pi * j / segments)),
                                  mul(binormal, r * flatten * math.sin(2 * math.pi * j / segments))))
                      for j in range(segments)])
    return Surface().rings(rings, path[0], path[-1]).outward()


def box(center, size, rounding=0.35, rings=8, segments=16, basis=None):
    """A rounded box: a superellipsoid, for blocky bones and vertebrae."""
    e = max(0.1, rounding)

    def shape(p, u, v):
        def s(x, r):
            return math.copysign(abs(x / r) ** e * r, x) if r else 0.0
        return (s(p[0], size[0] / 2), s(p[1], size[1] / 2), s(p[2], size[2] / 2))

    return blob(center, (size[0] / 2, size[1] / 2, size[2] / 2), shape, rings, segments, basis)


def split(surface, classify):
    """Splits a surface into named pieces: classify(triangle centre) -> name. Normals are those
    of the whole surface, so the pieces read as one smooth organ."""
    normals = surface.normals()
    pieces = {}
    for tri in surface.triangles:
        centre = mul(add(add(surface.positions[tri[0]], surface.positions[tri[1]]), surface.positions[tri[2]]), 1 / 3)
        name = classify(centre)
        if name not in pieces:
            pieces[name] = (Surface(), {})
            pieces[name][0].fixed_normals = []
        piece, remap = pieces[name]
        ids = []
        for i in tri:
            if i not in remap:
                remap[i] = piece.vertex(surface.positions[i])
                piece.fixed_normals.append(normals[i])
            ids.append(remap[i])
        piece.triangles.append(tuple(ids))
    return {name: piece for name, (piece, _) in pieces.items()}


# --- a model: named parts, each with an anchor for its label --------------------------------
class Model:
    def __init__(self, name):
        self.name, self.parts = name, {}

    def add(self, part, *surfaces, anchor=None, facing=(0, 0, 1)):
        """Adds surfaces to part `part` (created on first use). The anchor is the point given, or
        one found where the part can be seen from its `facing` side (see anchors())."""
        entry = self.parts.setdefault(part, {"surface": Surface(), "normals": [], "anchor": None, "facing": facing})
        for s in surfaces:
            normals = getattr(s, "fixed_normals", None) or s.normals()
            entry["surface"].merge(s)
            entry["normals"] += normals
        if anchor is not None:
            entry["anchor"] = tuple(anchor)
        entry["facing"] = facing
        return self

    def anchors(self, size=220):
        """The label anchor of each part: a point of its surface that can be seen from its
        `facing` side past every other part, as deep inside its visible patch as possible.
        Found on an id buffer drawn from that side; a part never seen gets its middle."""
        out = {name: e["anchor"] for name, e in self.parts.items() if e["anchor"] is not None}
        by_facing = {}
        for name, entry in sorted(self.parts.items()):
            if name not in out:
                by_facing.setdefault(tuple(norm(entry["facing"])), []).append(name)
        for facing, names in sorted(by_facing.items()):
            ids, depth, frame = self._id_buffer(facing, size)
            width, height = frame[2], frame[3]
            for name in names:
                pixels = [i for i, v in enumerate(ids) if v == name]
                if not pixels:
                    positions = self.parts[name]["surface"].positions
                    out[name] = mul(tuple(sum(p[i] for p in positions) for i in range(3)), 1.0 / len(positions))
                    continue
                mine = set(pixels)

                def inside(i, r=4):
                    x, y = i % width, i // width
                    return sum(1 for dy in range(-r, r + 1) for dx in range(-r, r + 1)
                               if 0 <= x + dx < width and 0 <= y + dy < height and (y + dy) * width + x + dx in mine)

                cx = sum(i % width for i in pixels) / len(pixels)
                cy = sum(i // width for i in pixels) / len(pixels)
                best = max(pixels, key=lambda i: (inside(i), -((i % width - cx) ** 2 + (i // width - cy) ** 2)))
                out[name] = frame[4](best % width, best // width, depth[best])
        return out

    def _id_buffer(self, facing, size):
        """Which part is nearest at each pixel of a view along -facing, with its depth, and
        how to turn a pixel and depth back into a point."""
        forward = mul(facing, -1.0)
        right = norm(cross((0.0, 1.0, 0.0), facing)) if abs(facing[1]) < 0.95 else (1.0, 0.0, 0.0)
        up = cross(facing, right)
        points = [p for e in self.parts.values() for p in e["surface"].positions]
        xs = [dot(p, right) for p in points]
        ys = [dot(p, up) for p in points]
        low_x, low_y = min(xs), min(ys)
        scale = (size - 1) / max(max(xs) - low_x, max(ys) - low_y, 1e-9)
        width = int((max(xs) - low_x) * scale) + 2
        height = int((max(ys) - low_y) * scale) + 2
        ids = [None] * (width * height)
        depth = [-1e30] * (width * height)
        for name, entry in sorted(self.parts.items()):
            projected = [((dot(p, right) - low_x) * scale, (dot(p, up) - low_y) * scale, dot(p, facing)) for p in entry["surface"].positions]
            for tri in entry["surface"].triangles:
                (ax, ay, az), (bx, by, bz), (qx, qy, qz) = (projected[i] for i in tri)
                d = (by - qy) * (ax - qx) + (qx - bx) * (ay - qy)
                if abs(d) < 1e-12:
                    continue
                for y in range(max(0, int(min(ay, by, qy))), min(height - 1, int(max(ay, by, qy)) + 1) + 1):
                    for x in range(max(0, int(min(ax, bx, qx))), min(width - 1, int(max(ax, bx, qx)) + 1) + 1):
                        l1 = ((by - qy) * (x - qx) + (qx - bx) * (y - qy)) / d
                        l2 = ((qy - ay) * (x - qx) + (ax - qx) * (y - qy)) / d
                        l3 = 1 - l1 - l2
                        if l1 < 0 or l2 < 0 or l3 < 0:
                            continue
                        z = l1 * az + l2 * bz + l3 * qz
                        if z > depth[y * width + x]:
                            depth[y * width + x] = z
                            ids[y * width + x] = name

        def back(x, y, z):
            return add(add(mul(right, x / scale + low_x), mul(up, y / scale + low_y)), mul(facing, z))

        return ids, depth, (low_x, low_y, width, height, back)

    def glb(self):
        """The model as binary glTF 2.0: one node a part, named, with extras.anchor."""
        blob_bytes = bytearray()
        views, accessors, meshes, nodes = [], [], [], []

        def view(data, target):
            while len(blob_bytes) % 4:
                blob_bytes.append(0)
            views.append({"buffer": 0, "byteOffset": len(blob_bytes), "byteLength": len(data), "target": target})
            blob_bytes.extend(data)
            return len(views) - 1

        anchors = self.anchors()
        for name in sorted(self.parts):
            entry = self.parts[name]
            surface = entry["surface"]
            positions = [tuple(round(c, 5) for c in p) for p in surface.positions]
            normals = [tuple(round(c, 5) for c in n) for n in entry["normals"]]
            flat = [c for p in positions for c in p]
            pv = view(struct.pack("<%df" % len(flat), *flat), 34962)
            flat_n = [c for n in normals for c in n]
            nv = view(struct.pack("<%df" % len(flat_n), *flat_n), 34962)
            flat_i = [i for tri in surface.triangles for i in tri]
            iv = view(struct.pack("<%dI" % len(flat_i), *flat_i), 34963)
            low = [min(p[i] for p in positions) for i in range(3)]
            high = [max(p[i] for p in positions) for i in range(3)]
            accessors.append({"bufferView": pv, "componentType": 5126, "count": len(positions), "type": "VEC3", "min": low, "max": high})
            accessors.append({"bufferView": nv, "componentType": 5126, "count": len(normals), "type": "VEC3"})
            accessors.append({"bufferView": iv, "componentType": 5125, "count": len(flat_i), "type": "SCALAR"})
            a = len(accessors)
            meshes.append({"name": name, "primitives": [{"attributes": {"POSITION": a - 3, "NORMAL": a - 2}, "indices": a - 1, "mode": 4}]})
            anchor = [round(c, 5) for c in anchors[name]]
            nodes.append({"name": name, "mesh": len(meshes) - 1, "extras": {"anchor": anchor}})
        document = {"asset": {"version": "2.0", "generator": "soma tools/make_models.py"},
                    "scene": 0, "scenes": [{"name": self.name, "nodes": list(range(len(nodes)))}],
                    "nodes": nodes, "meshes": meshes, "accessors": accessors, "bufferViews": views,
                    "buffers": [{"byteLength": len(blob_bytes)}]}
        text = json.dumps(document, separators=(",", ":"), sort_keys=True).encode()
        text += b" " * (-len(text) % 4)
        while len(blob_bytes) % 4:
            blob_bytes.append(0)
        body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(blob_bytes), 0x004E4942) + bytes(blob_bytes)
        return struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body

    def triangle_count(self):
        return sum(len(e["surface"].triangles) for e in self.parts.values())
