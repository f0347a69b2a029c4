"""Layout rules checked on a level's finished scenery, object by object as the game builds it:
nothing solid (trigger volumes are not) stands on the road (with the apron behind the start and the run-out past the end),
and the grounds kept for mines, herds and patrols stay free of anything solid but their own."""

import math

ROAD_MARGIN = 0.4    # a solid's nearest face stays this far outside the road's edge
FREE_GROUNDS = ("MineGround", "HerdGround", "PatrolGround")


def _place(parent, o):
    """(x, z, yaw, sx, sz) of o in the level's frame, given its parent's."""
    px, pz, yaw, sx, sz = parent
    pos = o.get("position", [0, 0, 0])
    rot = o.get("rotation", [0, 0, 0])
    scale = o.get("scale", [1, 1, 1])
    lx, lz = pos[0] * sx, pos[2] * sz
    h = math.radians(yaw)
    x = px + lx * math.cos(h) + lz * math.sin(h)
    z = pz - lx * math.sin(h) + lz * math.cos(h)
    return x, z, yaw + rot[1], sx * scale[0], sz * scale[2]


def _rect(frame, size, center=(0, 0)):
    """Points round the rectangle of size (across, along) centred at center in frame, 1 m apart or less."""
    x, z, yaw, _, _ = frame
    h = math.radians(yaw)
    w, length = size
    nw, nl = max(1, math.ceil(w)), max(1, math.ceil(length))
    pts = []
    for i in range(nw + 1):
        for j in range(nl + 1):
            if 0 < i < nw and 0 < j < nl:
                continue
            a = (i / nw - 0.5) * w + center[0]
            b = (j / nl - 0.5) * length + center[1]
            pts.append((x + a * math.cos(h) + b * math.sin(h), z - a * math.sin(h) + b * math.cos(h)))
    return pts


def solids(objects, parent=(0.0, 0.0, 0.0, 1.0, 1.0), top=None):
    """(top-level name, object name, outline points) of every BoxCollider under objects."""
    out = []
    for o in objects:
        frame = _place(parent, o)
        root = top or o["name"]
        for c in o.get("components", []):
            # Trigger volumes (a gate's, a launcher's) reach over the road; they stop nothing.
            if c["type"] != "BoxCollider" or c.get("isTrigger"):
                continue
            size = c.get("size", [1, 1, 1])
            cen = c.get("center", [0, 0, 0])
            out.append((root, o["name"], _rect(frame, (frame[3] * size[0], frame[4] * size[2]),
                                               (frame[3] * cen[0], frame[4] * cen[2]))))
        out += solids(o.get("children", []), frame, root)
    return out


def _grounds(objects):
    """(name, outline as a polygon test) of each kept ground's Area patch."""
    out = []
    for o in objects:
        if o["name"] not in FREE_GROUNDS:
            continue
        frame = _place((0.0, 0.0, 0.0, 1.0, 1.0), o)
        for c in o.get("children", []):
            if c["name"] == "Area":
                area = _place(frame, c)
                out.append((o["name"], area, (area[3], area[4])))
    return out


def _inside(point, area, size):
    x, z, yaw, _, _ = area
    h = math.radians(yaw)
    dx, dz = point[0] - x, point[1] - z
    across = dx * math.cos(h) - dz * math.sin(h)
    along = dx * math.sin(h) + dz * math.cos(h)
    return abs(across) < size[0] / 2 and abs(along) < size[1] / 2


class _Centre:
    """The road's centre line as points 1 m apart, with the apron and run-out, in a grid for lookups."""

    CELL = 20.0

    def __init__(self, road, behind, beyond):
        pts = [(p.x, p.z) for p in road.samples]
        s, e = road.start(), road.end()
        pts += [s.ahead(-d) for d in range(1, int(behind) + 1)]
        pts += [e.ahead(d) for d in range(1, int(beyond) + 1)]
        self.grid = {}
        for x, z in pts:
            self.grid.setdefault(self._key(x, z), []).append((x, z))

    def _key(self, x, z):
        return math.floor(x / self.CELL), math.floor(z / self.CELL)

    def near(self, x, z, reach):
        """The distance to the nearest centre point if it is within reach, else None."""
        kx, kz = self._key(x, z)
        n = math.ceil(reach / self.CELL)
        best = None
        for i in range(kx - n, kx + n + 1):
            for j in range(kz - n, kz + n + 1):
                for px, pz in self.grid.get((i, j), ()):
                    d = math.hypot(px - x, pz - z)
                    if d <= reach and (best is None or d < best):
                        best = d
        return best


def _named(top, name):
    return top if top == name else f"{top}/{name}"


def check(number, road, width, scenery, behind, beyond):
    """Stops the generator with the first broken rule of level number's scenery."""
    centre = _Centre(road, behind, beyond)
    limit = width / 2 + ROAD_MARGIN
    parts = solids(scenery)
    for top, name, outline in parts:
        for x, z in outline:
            d = centre.near(x, z, limit)
            if d is not None:
                raise SystemExit(f"level {number}: {_named(top, name)} at ({x:.1f}, {z:.1f}) stands {d:.1f} m from the road's "
                                 f"centre, inside its {width / 2:.1f} m half-width and {ROAD_MARGIN} m margin")
    for ground, area, size in _grounds(scenery):
        for top, name, outline in parts:
            if top == ground:
                continue
            if any(_inside(p, area, size) for p in outline):
                raise SystemExit(f"level {number}: {_named(top, name)} stands on the {ground}, which is kept free")
