"""Roads as turtle paths: straights and arcs from the hook-up spot, sampled along their centre.

Headings are yaw angles in degrees, as the scene writes them: 0 faces +z, 90 faces +x, so a right
turn adds to the heading and a left turn takes from it.
"""

import math


def straight(length=None):
    """A straight; length None takes whatever the level's road length leaves over."""
    return ("S", length)


def left(degrees, radius):
    return ("L", degrees, radius)


def right(degrees, radius):
    return ("R", degrees, radius)


def segment_length(seg):
    if seg[0] == "S":
        return seg[1]
    return math.radians(seg[1]) * seg[2]


def fill(segments, total):
    """The segments with the one open straight sized so the road is `total` metres long."""
    known = sum(segment_length(s) for s in segments if not (s[0] == "S" and s[1] is None))
    rest = total - known
    out = []
    for s in segments:
        if s[0] == "S" and s[1] is None:
            if rest < 25:
                raise ValueError(f"the open straight would be {rest:.1f} m; the bay needs 25 m")
            out.append(("S", rest))
        else:
            out.append(s)
    return out


class Pose:
    def __init__(self, x, z, heading, s):
        self.x, self.z, self.heading, self.s = x, z, heading, s

    def forward(self):
        h = math.radians(self.heading)
        return math.sin(h), math.cos(h)

    def right(self):
        fx, fz = self.forward()
        return fz, -fx

    def ahead(self, d, side=0.0):
        fx, fz = self.forward()
        rx, rz = self.right()
        return self.x + fx * d + rx * side, self.z + fz * d + rz * side


class Road:
    """The centre line of one level's road, starting at (x, z) facing `heading`."""

    def __init__(self, segments, x=0.0, z=0.0, heading=0.0, step=1.0):
        self.segments = segments
        self.samples = [Pose(x, z, heading, 0.0)]
        # Pieces to draw: (centre x, centre z, heading, length) of straight chords.
        self.pieces = []
        px, pz, h, s = x, z, heading, 0.0
        for seg in segments:
            if seg[0] == "S":
                n = max(1, round(seg[1] / step))
                d = seg[1] / n
                sx, sz = px, pz
                for _ in range(n):
                    px += math.sin(math.radians(h)) * d
                    pz += math.cos(math.radians(h)) * d
                    s += d
                    self.samples.append(Pose(px, pz, h, s))
                self.pieces.append(((sx + px) / 2, (sz + pz) / 2, h, seg[1]))
                continue
            degrees, radius = seg[1], seg[2]
            sign = 1 if seg[0] == "R" else -1
            arc = math.radians(degrees) * radius
            n = max(1, round(arc / step))
            dh = sign * degrees / n
            chunk_start = (px, pz, h)
            chunk_len = 0.0
            chunk_limit = 8.0
            for _ in range(n):
                mid = math.radians(h + dh / 2)
                chord = 2 * radius * math.sin(math.radians(abs(dh)) / 2)
                px += math.sin(mid) * chord
                pz += math.cos(mid) * chord
                h += dh
                s += arc / n
                chunk_len += arc / n
                self.samples.append(Pose(px, pz, h, s))
                if chunk_len >= chunk_limit - 1e-9:
                    self._chunk(chunk_start, (px, pz, h))
                    chunk_start, chunk_len = (px, pz, h), 0.0
            if chunk_len > 1e-6:
                self._chunk(chunk_start, (px, pz, h))
        self.length = s

    def _chunk(self, a, b):
        ax, az, _ = a
        bx, bz, _ = b
        length = math.hypot(bx - ax, bz - az)
        heading = math.degrees(math.atan2(bx - ax, bz - az))
        self.pieces.append(((ax + bx) / 2, (az + bz) / 2, heading, length))

    def at(self, s):
        """The pose at arc length s (clamped to the road)."""
        s = max(0.0, min(self.length, s))
        lo, hi = 0, len(self.samples) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.samples[mid].s <= s:
                lo = mid
            else:
                hi = mid
        a, b = self.samples[lo], self.samples[hi]
        t = 0.0 if b.s == a.s else (s - a.s) / (b.s - a.s)
        dh = (b.heading - a.heading + 180) % 360 - 180
        return Pose(a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t, a.heading + dh * t, s)

    def start(self):
        return self.samples[0]

    def end(self):
        return self.samples[-1]

    def distance_to(self, x, z, skip=None):
        """Distance from a point to the centre line, ignoring samples within `skip` = (s0, s1)."""
        best = float("inf")
        for p in self.samples:
            if skip and skip[0] <= p.s <= skip[1]:
                continue
            d = (p.x - x) ** 2 + (p.z - z) ** 2
            if d < best:
                best = d
        return math.sqrt(best)

    def closest_approach(self, gap):
        """The smallest distance between two centre-line points more than `gap` metres apart along it."""
        pts = self.samples[::2]
        best = float("inf")
        for i, a in enumerate(pts):
            for b in pts[i + 1:]:
                if b.s - a.s <= gap:
                    continue
                d = math.hypot(a.x - b.x, a.z - b.z)
                if d < best:
                    best = d
        return best
