#!/usr/bin/env python3
"""Writes assets/scenes/gameplay.json, the gameplay scene (build index 1).

The scene file is generated from this script and the table of the twelve levels below: change the
table, the builders here or in road.py / props.py / canvas.py, run

    python3 scripts/levels/make_gameplay.py

and check the regenerated JSON in. Do not edit gameplay.json by hand. The script prints one line per
level (road length, checkpoint spacing, footprint, clock left at 8 and 12 m/s) and stops with an
error when a level breaks a layout rule (footprint, checkpoint spacing, road crossing itself, a
solid object on the road). Beside the scene it writes gameplay.counts.json, the number of objects
each root (each level) builds, counted from the JSON; a test loads the scene and compares.

The trucks, trailers, rigs, cargo, destination and checkpoints are prefabs in assets/prefabs; a
level is an instance of level_base.json with its own positions and contents. Level geometry is in
each level's own frame: the trailer stands at the start of the road facing along it, its coupling
(kingpin) over the road's first point, which is also the hook-up spot of every truck's root.
"""

import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import canvas  # noqa: E402
import hazards as H  # noqa: E402
import layout_check  # noqa: E402
import props as P  # noqa: E402
import scene_count  # noqa: E402
import scene_json  # noqa: E402
from road import Road, fill, left, right, segment_length, straight  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "scenes", "gameplay.json")
COUNTS = os.path.join(ROOT, "assets", "scenes", "gameplay.counts.json")
PREFABS = os.path.join(ROOT, "assets", "prefabs")

# ---- fixed numbers shared with the prefabs ----

TRUCK_START = 20.0       # truck root this far ahead of the trailer's coupling, facing away from it
DECK_TOP = 1.70          # trailer deck surface above the ground (trailer.json, rig_trailer*.json)
CARGO_GAP = 0.01         # cargo starts this far above the deck
BAY_FORWARD = 7.8        # destination bay reaches this far ahead of the truck root when parked
BAY_BACK = 14.2          # and this far behind it (the trailer's tail)
CHECKPOINT_MARGIN = 30.0  # the last checkpoint stands this far before the destination
ROUTE_STEP = 10.0        # autopilot route points along the road centre
FOOTPRINT = 600.0        # each level fits in a square this size
PROP_CLEARANCE = 8.0     # scattered props stay this far beyond the road's edge
LEVEL_SPACING = 1000.0   # level origins sit on a 4 x 3 grid this far apart, around the world origin

# Cargo on the free trailer's deck (and so on rigs 0 to 2), in the trailer's frame: (x, z, yaw).
CARGO = {
    "tank": [(0, -3.0, 0), (0, -8.6, 0)],
    "missile": [(-0.85, -5.5, 0), (0, -5.5, 0), (0.85, -5.5, 0)],
    "vehicle": [(0, -1.3, 0), (0, -5.5, 0), (0, -9.7, 0)],
}
# Cargo of truck 3's own rig, on its longer, wider deck.
CARGO_HEAVY = {
    "tank": [(0, -2.9, 0), (0, -7.1, 0), (0, -11.3, 0)],
    "missile": [(-0.95, -3.6, 0), (0, -3.6, 0), (0.95, -3.6, 0), (-0.95, -10.4, 0), (0, -10.4, 0), (0.95, -10.4, 0)],
    "vehicle": [(0, -1.6, 0), (0, -6.3, 0), (0, -11.0, 0)],
}
CARGO_PREFAB = {"tank": ("cargo_tank", "Tank"), "missile": ("cargo_missile", "Missile"), "vehicle": ("cargo_vehicle", "Vehicle")}

# ---- looks ----

THEMES = {
    "training": dict(ground=("grass", (0.42, 0.55, 0.3)), road=("road_dirt", (0.52, 0.44, 0.32)),
                     sun=((25, 60, 0), (1.0, 0.92, 0.78), 0.9),
                     scatter=[("tent", 45), ("crates", 60), ("tree", 35), ("tower", 160), ("bush", 25), ("fence", 70)]),
    "depot": dict(ground=("concrete", (0.5, 0.5, 0.48)), road=("road_asphalt", (0.28, 0.28, 0.28)),
                  sun=((50, 140, 0), (1.0, 0.97, 0.92), 1.0),
                  scatter=[("hangar", 70), ("crates", 35), ("bunker", 90), ("radar", 150), ("fuel", 120)]),
    "desert": dict(ground=("sand", (0.82, 0.72, 0.5)), road=("road_dirt", (0.62, 0.52, 0.36)),
                   sun=((60, 200, 0), (1.0, 0.95, 0.85), 1.1),
                   scatter=[("rock", 30), ("dune", 70), ("tent_sand", 110), ("dry_bush", 25)]),
    "savanna": dict(ground=("dry_grass", (0.66, 0.6, 0.35)), road=("road_dirt", (0.55, 0.45, 0.3)),
                    sun=((45, 250, 0), (1.0, 0.9, 0.72), 1.0),
                    scatter=[("acacia", 35), ("dry_bush", 20), ("rock", 70)]),
    "forest": dict(ground=("forest_floor", (0.2, 0.3, 0.15)), road=("road_dirt", (0.4, 0.33, 0.24)),
                   sun=((8, 280, 0), (1.0, 0.55, 0.3), 0.35),
                   scatter=[("pine", 11), ("tree", 17), ("bush", 14)]),
    "airfield": dict(ground=("grass", (0.45, 0.52, 0.33)), road=("tarmac", (0.3, 0.3, 0.3)),
                     sun=((55, 20, 0), (1.0, 0.97, 0.92), 1.0),
                     scatter=[("hangar", 55), ("plane", 70), ("fuel", 110), ("radar", 140), ("crates", 45), ("tower", 160)]),
    "river": dict(ground=("grass", (0.36, 0.5, 0.28)), road=("road_asphalt", (0.3, 0.3, 0.3)),
                  sun=((40, 110, 0), (1.0, 0.95, 0.85), 0.95),
                  scatter=[("tree", 18), ("bush", 18), ("rock", 60)]),
    "minefield": dict(ground=("dirt", (0.5, 0.42, 0.3)), road=("road_dirt", (0.6, 0.52, 0.38)),
                      sun=((35, 170, 0), (0.95, 0.9, 0.82), 0.85),
                      scatter=[("sandbags", 45), ("bunker", 120), ("dry_bush", 25)]),
    "mountain": dict(ground=("rock_floor", (0.45, 0.4, 0.35)), road=("road_dirt", (0.5, 0.45, 0.38)),
                     sun=((30, 300, 0), (0.95, 0.93, 0.9), 0.9),
                     scatter=[("rock_big", 28), ("rock", 20), ("pine", 45)]),
    "border": dict(ground=("dirt", (0.3, 0.28, 0.24)), road=("road_asphalt", (0.22, 0.22, 0.23)),
                   sun=((40, 30, 0), (0.55, 0.62, 1.0), 0.06),
                   scatter=[("block", 35), ("sandbags", 50), ("tree", 40), ("bunker", 140), ("fence", 60)]),
    "camp": dict(ground=("dirt", (0.28, 0.24, 0.2)), road=("road_dirt", (0.36, 0.3, 0.24)),
                 sun=((35, 80, 0), (0.5, 0.55, 0.9), 0.05),
                 scatter=[("crates", 40), ("tent", 70), ("sandbags", 60), ("tree", 50), ("fence", 55)]),
    "storm": dict(ground=("mud", (0.35, 0.32, 0.25)), road=("road_dirt", (0.42, 0.36, 0.28)),
                  sun=((60, 120, 0), (0.7, 0.72, 0.76), 0.3),
                  scatter=[("sandbags", 40), ("rock", 45), ("crates", 60), ("bunker", 130), ("tree", 50)]),
}

# ---- the twelve levels ----
#
# road: the turtle path from the hook-up spot; the open straight() takes the rest of `length`.
# heading: the direction the road sets off in. features: set pieces by arc length along the road.

LEVELS = [
    dict(number=1, cargo="tank", theme="training", length=625, checkpoints=4, heading=0,
         road=[straight(60), left(35, 200), straight(40), right(125, 40), straight(50), left(90, 40), straight(40),
               left(35, 60), straight()],
         features=[("flags", 20, 330)]),
    dict(number=2, cargo="missile", theme="depot", length=770, checkpoints=5, heading=90,
         road=[straight(110), right(90, 35), straight(140), left(90, 35), straight(60), left(90, 25), straight(30),
               right(90, 25), straight(30), right(90, 25), straight(30), left(90, 25), straight()],
         features=[("gate", 235), ("launch_pad", 340, 1), ("camp_sound", 150, -1)]),
    dict(number=3, cargo="vehicle", theme="desert", length=820, checkpoints=6, heading=0,
         road=[straight(60), left(110, 75), right(110, 75), straight(40), right(90, 30), straight(100), left(90, 30),
               straight(60), left(90, 30), straight()],
         features=[("mine_ground", 200, 1), ("mine_ground", 470, -1), ("patrol_ground", 612, 1)]),
    dict(number=4, cargo="vehicle", theme="savanna", length=780, checkpoints=6, heading=270,
         road=[straight(80), right(160, 150), straight()],
         features=[("herd_ground", 420, -1), ("crossing", 420)]),
    dict(number=5, cargo="vehicle", theme="forest", length=1070, checkpoints=7, heading=0, width=9,
         road=[straight(140), left(90, 30), straight(100), right(90, 25), straight(40), left(90, 25), straight(60),
               right(90, 30), straight(100), left(90, 30), straight(60), left(90, 25), straight(50), right(90, 25),
               straight(50), right(90, 25), straight()],
         features=[("mine_ground", 420, 1), ("ambience", 300, 1, "radio_chatter_2"), ("explosion", 560, -1),
                   ("camp_sound", 250, -1)]),
    dict(number=6, cargo="vehicle", theme="airfield", length=925, checkpoints=6, heading=180,
         road=[straight(100), right(90, 24), straight(45), left(90, 22), straight(30), left(90, 22), straight(45),
               right(90, 22), straight(30), right(90, 22), straight(45), left(90, 22), straight(30), left(90, 22),
               straight(45), right(90, 22), straight(30), right(90, 22), straight(45), left(90, 22), straight(30),
               left(90, 22), straight()],
         features=[("patrol_ground", 200, -1), ("patrol_ground", 450, 1)]),
    dict(number=7, cargo="vehicle", theme="river", length=1220, checkpoints=8, heading=90,
         road=[straight(100), left(90, 60), straight(220), right(90, 25), straight(60), left(90, 25), straight(50),
               right(90, 25), straight(60), right(90, 25), straight(60), left(90, 25), straight(50), right(90, 25), straight()],
         features=[("bridge", 274, 334), ("patrol_ground", 380, 1)]),
    dict(number=8, cargo="vehicle", theme="minefield", length=950, checkpoints=8, heading=45,
         road=[straight(60), left(70, 35)] + [straight(80), right(140, 35), straight(80), left(140, 35)] * 2
              + [straight(80), right(70, 35), straight()],
         features=[("flags", 70, 900), ("mine_lane", 80, 890), ("launch_pad", 250, 1), ("launch_pad", 640, -1)]),
    dict(number=9, cargo="vehicle", theme="mountain", length=1350, checkpoints=9, heading=0,
         road=[straight(100), left(180, 25), straight(150), right(180, 25), straight(150), left(180, 25),
               straight(150), right(90, 30), straight(100), left(90, 25), straight(50), right(90, 25), straight(50),
               right(90, 25), straight()],
         features=[("ledges", 102, 176), ("ledges", 331, 405), ("ledges", 560, 633),
                   ("walls", 110, 160), ("walls", 190, 330), ("walls", 420, 560), ("walls", 650, 790),
                   ("herd_ground", 840, 1)]),
    dict(number=10, cargo="vehicle", theme="border", length=1370, checkpoints=9, heading=0,
         road=[straight(120), right(90, 40), straight(140), left(25, 40), right(50, 40), left(25, 40), straight(80),
               left(90, 40), straight(100), left(90, 40), straight(150), right(90, 40), straight(20), left(60, 25),
               right(60, 25), straight(20), right(90, 40), straight(40), right(60, 25), left(60, 25), straight()],
         features=[("gate", 70), ("gate", 740), ("chicane", 315, 400), ("patrol_ground", 520, 1)]),
    dict(number=11, cargo="vehicle", theme="camp", length=1385, checkpoints=10, heading=0,
         road=[straight(60), left(90, 50), straight(110), right(270, 108), straight(40), left(90, 50), straight(100), left(90, 50),
               straight(40), left(60, 25), right(60, 25), straight(40), right(60, 25), left(60, 25), straight()],
         features=[("camp", 3), ("mine_ground", 900, -1), ("launch_pad", 720, 1), ("herd_ground", 1012, 1),
                   ("explosion", 330, 1), ("explosion", 560, 1), ("camp_sound", 250, 1)]),
    dict(number=12, cargo="vehicle", theme="storm", length=1300, checkpoints=11, heading=270,
         road=[straight(90), right(90, 40), straight(160), left(90, 40), straight(170), left(180, 25), straight(130),
               right(180, 25), straight(130), left(90, 40), straight()],
         features=[("gate", 60), ("bridge", 190, 240), ("flags", 430, 700), ("mine_lane", 440, 690), ("walls", 460, 560),
                   ("ledges", 757, 830),
                   ("explosion", 760, 1), ("camp_sound", 130, 1),
                   ("launch_pad", 820, -1), ("mine_ground", 900, 1), ("herd_ground", 1000, -1),
                   ("patrol_ground", 1150, 1)]),
]


# ---- helpers ----

def rot(yaw):
    return [0, round(yaw % 360, 3), 0]


def obj(name, position=None, yaw=None, **extra):
    o = {"name": name}
    if position is not None:
        o["position"] = [round(v, 3) for v in position]
    if yaw is not None:
        o["rotation"] = rot(yaw)
    o.update(extra)
    return o


def build_road(level):
    width = level.get("width", 10)
    segs = fill(level["road"], level["length"])
    road = Road(segs, heading=level["heading"])
    # Centre the footprint (road, trailer behind the start, bay beyond the end) on the level origin.
    xs, zs = [], []
    for p in road.samples:
        for side in (-width / 2, width / 2):
            x, z = p.ahead(0, side)
            xs.append(x)
            zs.append(z)
    s = road.start()
    for d in (-16, 0):
        x, z = s.ahead(d)
        xs.append(x)
        zs.append(z)
    e = road.end()
    x, z = e.ahead(BAY_FORWARD + 4)
    xs.append(x)
    zs.append(z)
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    road = Road(segs, x=-cx, z=-cz, heading=level["heading"])
    size = (max(xs) - min(xs), max(zs) - min(zs))
    return road, width, size


def road_pieces(road, width, theme):
    tex, color = THEMES[theme]["road"]
    pieces = []
    for i, (x, z, h, length) in enumerate(road.pieces):
        pieces.append(obj(f"Piece{i + 1}", (x, 0.02, z), h, scale=[width, 1, round(length + 1.0, 3)],
                          components=[P.renderer("plane", color, tex, shadows=False)]))
    # The apron under the trailer and the bay past the end of the road.
    s, e = road.start(), road.end()
    ax, az = s.ahead(-9)
    pieces.append(obj("Apron", (ax, 0.02, az), s.heading, scale=[width + 4, 1, 22],
                      components=[P.renderer("plane", color, tex, shadows=False)]))
    bx, bz = e.ahead(5)
    pieces.append(obj("RunOut", (bx, 0.02, bz), e.heading, scale=[width, 1, 12],
                      components=[P.renderer("plane", color, tex, shadows=False)]))
    return pieces


def checkpoint_positions(road, count):
    spacing = (road.length - CHECKPOINT_MARGIN) / count
    return spacing, [road.at(spacing * (i + 1)) for i in range(count)]


NIGHT_THEMES = ("forest", "border", "camp")


def truck_looks(level):
    """A truck's lamps and dust for its level: headlights on at dusk and night, no dust on paved roads."""
    theme = level["theme"]
    looks = {}
    if THEMES[theme]["road"][0] != "road_dirt":
        looks["components"] = [{"type": "TruckEffects", "dusty": False}]
    if theme in NIGHT_THEMES:
        looks.setdefault("components", []).append({"type": "LightController", "isLightOn": True})
        looks["children"] = [{"name": "Lamps", "children": [{"name": "HeadLights", "active": True}]}]
    return looks


def cargo_objects(kind, layout, theme_index):
    prefab, base = CARGO_PREFAB[kind]
    out = []
    for i, (x, z, yaw) in enumerate(layout):
        o = {"prefab": prefab, "name": f"{base}{i + 1}", "position": [x, DECK_TOP + CARGO_GAP, z], "rotation": [0, yaw, 0]}
        if kind == "vehicle":
            # Each level's vehicles wear their own paint.
            paints = [(0.7, 0.62, 0.45), (0.36, 0.42, 0.28), (0.45, 0.47, 0.44), (0.55, 0.5, 0.36)]
            c = paints[(theme_index + i) % len(paints)]
            o["children"] = [{"name": "Model", "components": [{"type": "MeshRenderer", "material": {"color": list(c) + [1]}}]}]
        out.append(o)
    return out


# ---- set pieces ----

def gate(road, s, width, night):
    p = road.at(s)
    half = width / 2 + 1.2
    lx, lz = p.ahead(0, -half)
    rx, rz = p.ahead(0, half)
    bx, bz = p.ahead(-3, half + 3.5)
    arm = width + 1.5
    post_l = P.solid("PostL", lx - p.x, lz - p.z, (0.4, 2.2, 0.4), (0.85, 0.85, 0.8))
    post_r = P.solid("PostR", rx - p.x, rz - p.z, (0.4, 2.2, 0.4), (0.85, 0.85, 0.8))
    for post in (post_l, post_r):
        post["components"].append(dict(H.GUARD))
    # The arm lies across the road from the left post and swings up on its pivot (BarrierArm).
    kids = [
        post_l, post_r,
        {"name": "ArmPivot", "position": [round(lx - p.x, 3), 2.2, round(lz - p.z, 3)], "rotation": rot(p.heading + 90),
         "components": [{"type": "Animator", "controller": "barrier_gate"}, {"type": "BarrierArm"}],
         "children": [P.visual("Arm", [0, 0, arm / 2], [0.15, 0.15, arm], "box", (0.9, 0.15, 0.1), texture="barrier_stripes")]},
        dict(H.gate_zone(), rotation=rot(p.heading)),
    ]
    out = [P.group("BarrierGate", p.x, p.z, 0, kids), P.booth(bx, bz, p.heading)]
    if night:
        fx, fz = p.ahead(4, -half - 2)
        out.append(P.floodlight(fx, fz, p.heading + 180))
    return out


def bridge(road, s0, s1, width):
    mid = road.at((s0 + s1) / 2)
    length = s1 - s0
    out = [P.patch("River", mid.x, mid.z, mid.heading + 90, (650, 34), (0.15, 0.3, 0.45), "water")]
    deck = P.visual("Deck", [mid.x, 0.04, mid.z], [width + 2, 0.08, length + 6], "box", (0.45, 0.44, 0.42),
                    rotation=(0, mid.heading, 0), texture="bridge_deck", shadows=False)
    out.append(deck)
    for side, name in ((-1, "RailL"), (1, "RailR")):
        x, z = mid.ahead(0, side * (width / 2 + 0.6))
        # Truss rails as tall as the cargo on a deck: cargo swung against one strikes it.
        rail = P.solid(name, x, z, (0.3, 2.6, length + 6), (0.7, 0.7, 0.68), mid.heading, "steel_rail")
        rail["components"].append(dict(H.GUARD))
        out.append(rail)
    for s in (s0 - 3, s1 + 3):
        p = road.at(s)
        for side in (-1, 1):
            x, z = p.ahead(0, side * (width / 2 + 0.8))
            post = P.solid("BridgePost", x, z, (0.6, 2.8, 0.6), (0.6, 0.6, 0.58), p.heading)
            post["components"].append(dict(H.GUARD))
            out.append(post)
    return out


def flag_rows(road, s0, s1, width):
    out = []
    s = s0
    while s <= s1:
        p = road.at(s)
        for side in (-1, 1):
            x, z = p.ahead(0, side * (width / 2 + 3))
            out.append(P.flag(x, z, p.heading))
        s += 15
    return out


def walls(road, s0, s1, width):
    out = []
    s = s0
    while s + 10 <= s1:
        p = road.at(s + 6)
        for side in (-1, 1):
            x, z = p.ahead(0, side * (width / 2 + 9))
            if road.distance_to(x, z) >= width / 2 + 7.4:
                w = P.wall(x, z, p.heading, 12.5, 9)
                w["components"].append(dict(H.GUARD))
                out.append(w)
        s += 12
    return out


LEDGE_GAP = 0.55      # the ledge's face stands this far beyond the road's edge
LEDGE_BOTTOM = 2.0    # above every trailer deck (1.7 m), below the top of the cargo on it
LEDGE_HEIGHT = 1.6
LEDGE_DEPTH = 5.5


def ledges(road, s0, s1, width):
    """Rock overhangs on the inside of the bend between arc lengths s0 and s1, at cargo height and
    reaching out over the verge. A trailer cuts inside its truck's line, so a driver who hugs the
    inside with the cab still on the road drags the cargo into the rock, whose guard fails the level;
    the deck passes beneath."""
    turn = (road.at(s1).heading - road.at(s0).heading + 180) % 360 - 180
    inside = 1 if turn > 0 else -1
    hw = width / 2
    step = 3.0
    out = []
    s = s0
    while s <= s1:
        p = road.at(s)
        x, z = p.ahead(0, inside * (hw + LEDGE_GAP + LEDGE_DEPTH / 2))
        ledge = P.solid("RockLedge", round(x, 3), round(z, 3), (LEDGE_DEPTH, LEDGE_HEIGHT, step + 0.2), (0.5, 0.45, 0.4),
                        p.heading, "rock", y0=LEDGE_BOTTOM)
        ledge["components"].append(dict(H.GUARD))
        # The rock it juts from, well back from the edge.
        bx, bz = p.ahead(0, inside * (hw + LEDGE_GAP + LEDGE_DEPTH - 1.2))
        base = P.solid("RockWall", round(bx, 3), round(bz, 3), (2.4, LEDGE_BOTTOM, step + 0.2), (0.46, 0.42, 0.37), p.heading, "rock")
        base["components"].append(dict(H.GUARD))
        out += [ledge, base]
        s += step
    return out


def chicane(road, s0, s1, width):
    out = []
    s = s0
    while s <= s1:
        p = road.at(s)
        for side in (-1, 1):
            x, z = p.ahead(0, side * (width / 2 + 2.5))
            b = P.block(x, z, p.heading)
            b["components"].append(dict(H.GUARD))
            out.append(b)
        s += 9
    return out


PATROL_LINE = 7.0    # the patrol drives this far beyond the road's edge, parallel to it
PATROL_HALF = 28.0   # and this far either way along it


def patrol(road, s, side, width, level):
    """A patrol vehicle on the navigation mesh driving to and fro beside a straight stretch of the
    road near arc length s, close enough that its look-ahead ray can catch the truck passing."""
    line = width / 2 + PATROL_LINE
    for shift in [0] + [d * k for k in range(1, 30) for d in (10, -10)]:
        p = road.at(s + shift)
        ends = [p.ahead(d, side * line) for d in (-PATROL_HALF, 0, PATROL_HALF)]
        if all(road.distance_to(x, z) >= line - 0.5 for x, z in ends):
            break
    else:
        raise SystemExit(f"level {level}: no straight stretch for the patrol near {s} m")
    lx = side * line
    vehicle = {
        "name": "PatrolVehicle", "position": [lx, 0, -PATROL_HALF], "rotation": [0, 0, 0],
        "components": [
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "size": [2.2, 1.8, 4.6], "center": [0, 1.2, 0]},
            {"type": "NavMeshAgent", "speed": 5, "acceleration": 4, "angularSpeed": 90, "radius": 1.3, "height": 2.4},
            {"type": "NavigationScript", "points": ["../PatrolPoint1", "../PatrolPoint2"]},
        ],
        "children": [
            P.look("cargo_vehicle", (0, 0.05, 0), (1.15, 1.15, 1.15), (0.36, 0.42, 0.28)),
            P.visual("GunMount", [0, 1.75, -1.0], [0.3, 0.5, 0.3], "cylinder", (0.15, 0.15, 0.15)),
            P.visual("Gun", [0, 2.05, -0.5], [0.1, 1.4, 0.1], "cylinder", (0.12, 0.12, 0.12), rotation=(90, 0, 0)),
        ] + [
            # Turning tyres over the model's own, a size larger.
            {"name": f"Wheel{i + 1}", "position": [wx, 0.5, wz], "components": [{"type": "TyreRotation"}],
             "children": [P.visual("Tyre", [0, 0, 0], [0.42, 1.0, 1.0], "wheel", (0.1, 0.1, 0.1))]}
            for i, (wx, wz) in enumerate([(-1.1, 1.5), (1.1, 1.5), (-1.1, -1.5), (1.1, -1.5)])
        ] + [
            # At the height of the trucks' Base_Collider (0.45-0.75 m): the patrol stops only
            # for what its ray meets by that name.
            {"name": "RaycastPoint", "position": [0, 0.6, 2.6]}],
    }
    group = obj("PatrolGround", (p.x, 0, p.z), p.heading, children=[
        P.patch("Area", side * (line + 5), 0, 0, (22, 2 * PATROL_HALF + 14), (0.5, 0.48, 0.36), "trampled_ground"),
        obj("PatrolPoint1", (lx, 0, -PATROL_HALF)),
        obj("PatrolPoint2", (lx, 0, PATROL_HALF)),
        vehicle,
    ])
    cx, cz = p.ahead(0, side * (line + 5))
    return [group], (cx, cz)


def camp(road, segment_index):
    # The centre of the loop the road runs round: the mean of that arc's samples.
    seg_start = sum(seg_len(s) for s in road.segments[:segment_index])
    seg_end = seg_start + seg_len(road.segments[segment_index])
    pts = [p for p in road.samples if seg_start <= p.s <= seg_end]
    cx = sum(p.x for p in pts) / len(pts)
    cz = sum(p.z for p in pts) / len(pts)
    kids = []
    rng = random.Random(1101)
    for i in range(9):
        a = i * 40
        r = 38 + rng.uniform(-6, 6)
        x, z = math.sin(math.radians(a)) * r, math.cos(math.radians(a)) * r
        kids.append(P.tent(x, z, a + 90))
    for i, (x, z) in enumerate([(0, 0), (18, -10), (-16, 14), (-8, -24), (24, 20)]):
        kids.append(P.fire(x, z, 0))
    kids.append(P.crates(10, 8, 30, True))
    kids.append(P.crates(-12, -6, 75, False))
    kids.append(P.ambience(0, 0, "radio_chatter_3", 0.7))
    return [P.group("BurningCamp", cx, cz, 0, kids)], (cx, cz)


def seg_len(seg):
    return segment_length(seg)


def ambience_at(road, s, side, width, clip):
    p = road.at(s)
    x, z = p.ahead(0, side * (width / 2 + 30))
    return [P.ambience(x, z, clip)]


def features(level, road, width):
    night = level["theme"] in ("border", "camp")
    out = []
    keep_clear = []  # (x, z, radius) where scattered props must not go
    for f in level["features"]:
        kind = f[0]
        if kind == "gate":
            out += gate(road, f[1], width, night)
        elif kind == "bridge":
            out += bridge(road, f[1], f[2], width)
            mid = road.at((f[1] + f[2]) / 2)
            for d in range(-320, 321, 20):
                x, z = mid.ahead(0, d)
                keep_clear.append((x, z, 24))
        elif kind == "flags":
            out += flag_rows(road, f[1], f[2], width)
        elif kind == "walls":
            out += walls(road, f[1], f[2], width)
        elif kind == "ledges":
            out += ledges(road, f[1], f[2], width)
        elif kind == "chicane":
            out += chicane(road, f[1], f[2], width)
        elif kind == "mine_ground":
            out += H.mine_ground(road, f[1], f[2], width)
            keep_clear.append((*road.at(f[1]).ahead(0, f[2] * (width / 2 + 12)), 32))
        elif kind == "mine_lane":
            out += H.mine_lane(road, f[1], f[2], width)
        elif kind == "explosion":
            out += H.explosion_image(road, f[1], f[2], width)
            keep_clear.append((*road.at(f[1]).ahead(0, f[2] * (width / 2 + 24)), 8))
        elif kind == "camp_sound":
            out += H.camp_sound(road, f[1], f[2], width, *f[3:])
        elif kind == "patrol_ground":
            ground, (px, pz) = patrol(road, f[1], f[2], width, level["number"])
            out += ground
            keep_clear.append((px, pz, 45))
        elif kind == "herd_ground":
            pieces, (hx, hz) = H.herd(road, f[1], f[2], width, seed=level["number"])
            out += pieces
            keep_clear.append((hx, hz, 40))
            keep_clear.append((*road.at(f[1]).ahead(0, -f[2] * (width / 2 + 9)), 12))
        elif kind == "crossing":
            p = road.at(f[1])
            out.append(obj("AnimalCrossing", (p.x, 0, p.z), p.heading, children=[
                P.patch("Stripes", 0, 0, 0, (width, 8), (0.9, 0.9, 0.85), "crossing_stripes")]))
        elif kind == "launch_pad":
            out += H.launch_pad(road, f[1], f[2], width)
            keep_clear.append((*road.at(f[1]).ahead(0, f[2] * (width / 2 + 22)), 14))
        elif kind == "camp":
            pieces, (cx, cz) = camp(road, f[1])
            out += pieces
            keep_clear.append((cx, cz, 60))
        elif kind == "ambience":
            out += ambience_at(road, f[1], f[2], width, f[3])
        else:
            raise ValueError(f"level {level['number']}: unknown feature {kind}")
    return out, keep_clear


def scatter(level, road, width, keep_clear):
    rng = random.Random(7919 * level["number"])
    theme = THEMES[level["theme"]]
    placed = []
    out = []
    start, end = road.start(), road.end()
    for kind, spacing in theme["scatter"]:
        build, reach = P.scatter_builder(kind)
        s = rng.uniform(0, spacing)
        while s < road.length + 40:
            p = road.at(min(s, road.length))
            side = rng.choice((-1, 1))
            offset = width / 2 + PROP_CLEARANCE + reach + rng.uniform(0, 35)
            x, z = p.ahead(rng.uniform(-spacing / 3, spacing / 3), side * offset)
            s += spacing * rng.uniform(0.7, 1.3)
            if abs(x) > FOOTPRINT / 2 - reach or abs(z) > FOOTPRINT / 2 - reach:
                continue
            if road.distance_to(x, z) < width / 2 + PROP_CLEARANCE + reach:
                continue
            if math.hypot(x - start.x, z - start.z) < 40 or math.hypot(x - end.x, z - end.z) < 35:
                continue
            if any(math.hypot(x - cx, z - cz) < r + reach for cx, cz, r in keep_clear):
                continue
            if any(math.hypot(x - px, z - pz) < reach + pr + 2 for px, pz, pr in placed):
                continue
            placed.append((x, z, reach))
            out.append(build(x, z, rng.uniform(0, 360), rng))
    return out


# ---- a level ----

AIR_ROUTE_RADIUS = 230.0
AIR_ROUTE_POINTS = 8


def air_route(corner):
    """The aircraft's lap over the level, from its entry corner round the footprint at its height,
    in the order the tag lookup returns it (scene order)."""
    start = math.degrees(math.atan2(corner[0], corner[2]))
    out = []
    for k in range(AIR_ROUTE_POINTS):
        a = math.radians(start + 360.0 * (k + 1) / AIR_ROUTE_POINTS)
        out.append(obj(f"AirPoint{k + 1}", (AIR_ROUTE_RADIUS * math.sin(a), corner[1], AIR_ROUTE_RADIUS * math.cos(a)),
                       tag="airPlanePoints"))
    return out


def level_origin(index):
    col, row = index % 4, index // 4
    return ((col - 1.5) * LEVEL_SPACING, 0.0, (row - 1) * LEVEL_SPACING)


def build_level(index, level):
    n = level["number"]
    theme = THEMES[level["theme"]]
    road, width, size = build_road(level)
    if max(size) > FOOTPRINT - 60:
        raise SystemExit(f"level {n}: footprint {size[0]:.0f} x {size[1]:.0f} m leaves no room in {FOOTPRINT:.0f} m")
    close = road.closest_approach(60)
    if close < 25:
        raise SystemExit(f"level {n}: the road comes within {close:.1f} m of itself")
    spacing, checkpoints = checkpoint_positions(road, level["checkpoints"])
    if not 80 - 1e-6 <= spacing <= 150:
        raise SystemExit(f"level {n}: checkpoints {spacing:.0f} m apart")

    s0 = road.start()
    trailer_yaw = s0.heading
    hook = (s0.x, 0.0, s0.z)
    tx, tz = s0.ahead(TRUCK_START)
    e = road.end()
    bx, bz = e.ahead((BAY_FORWARD - BAY_BACK) / 2)

    trucks = [obj(f"Truck{t}", (tx, 0, tz), trailer_yaw, **truck_looks(level)) for t in range(4)]
    cargo = cargo_objects(level["cargo"], CARGO[level["cargo"]], index)
    heavy = cargo_objects(level["cargo"], CARGO_HEAVY[level["cargo"]], index)
    # The chain shows one marker at a time, the first one when the route is revealed.
    points = [{"prefab": "checkpoint", "name": f"Checkpoint{i + 1}", "position": [round(p.x, 3), 0.03, round(p.z, 3)],
               "rotation": rot(p.heading), **({} if i == 0 else {"active": False})} for i, p in enumerate(checkpoints)]
    chain = {"type": "CylinderScript", "points": [f"./Checkpoint{i + 1}" for i in range(len(points))]}
    route = []
    count = int(road.length // ROUTE_STEP)
    stations = [i * ROUTE_STEP for i in range(count + 1)]
    if road.length - stations[-1] > 0.5:
        stations.append(road.length)
    for i, s in enumerate(stations):
        p = road.at(s)
        route.append(obj(f"P{i}", (p.x, 0, p.z)))

    ground_tex, ground_color = theme["ground"]
    sun_rot, sun_color, sun_intensity = theme["sun"]
    set_pieces, keep_clear = features(level, road, width)
    scenery = [{"name": "Sun", "rotation": list(sun_rot),
                "components": [{"type": "Light", "color": list(sun_color) + [1], "intensity": sun_intensity}]}]
    scenery += set_pieces
    if any(f[0] in ("mine_ground", "mine_lane") for f in level["features"]):
        scenery.append(H.blast_template())
    scenery += scatter(level, road, width, keep_clear)
    # The trailer stands 16 m back along the apron; the bay reaches past the road's end.
    layout_check.check(n, road, width, scenery, 16, BAY_FORWARD + 4)

    corner = (-FOOTPRINT / 2 + 40, 150, -FOOTPRINT / 2 + 40)
    level_obj = {
        "prefab": "level_base", "name": f"Level{n}", "position": list(level_origin(index)),
        "children": trucks + [
            obj("Trailer", hook, trailer_yaw),
            obj("Assets", hook, trailer_yaw, children=cargo),
            obj("Destination", (bx, 0.02, bz), e.heading),
            {"name": "Points", "components": [chain], "children": points},
            obj("AirPlanePosition", corner),
            {"name": "AirRoute", "children": air_route(corner)},
            obj("After", hook, trailer_yaw, children=[{"name": f"Rig{t}", **truck_looks(level)} for t in range(3)] + [
                {"name": "Truck4", "children": [{"name": "Truck4", **truck_looks(level)}, {"name": "Assets4", "children": heavy}]}]),
            {"name": "Ground", "components": [{"type": "MeshRenderer", "material": P.mat(ground_color, ground_tex)}, dict(H.GUARD)]},
            {"name": "Road", "children": road_pieces(road, width, level["theme"])},
            {"name": "Scenery", "children": scenery},
            {"name": "Route", "children": route},
        ],
    }
    report = dict(number=n, length=road.length, checkpoints=len(points), spacing=spacing, size=size,
                  close=close, props=len(scenery) - 1, route=len(route))
    return level_obj, report


# ---- the scene ----

def build_scene():
    levels, reports = [], []
    for i, level in enumerate(LEVELS):
        o, r = build_level(i, level)
        levels.append(o)
        reports.append(r)

    camera = {
        "name": "RCCMainCamera", "tag": "MainCamera", "position": [0, 30, -60], "rotation": [20, 0, 0],
        "components": [
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1500, "clearColor": [0.55, 0.68, 0.82, 1]},
            {"type": "DrivingCamera", "enabled": False, "height": 6, "distance": 19, "smoothing": 5},
            {"type": "AudioSource", "clip": "music_level", "loop": True, "playOnAwake": True, "volume": 0.6},
            {"type": "AudioListener"},
        ],
    }
    light = {"name": "Directional Light", "rotation": [50, -30, 0],
             "components": [{"type": "Light", "lightType": "Directional", "color": [0.8, 0.85, 1, 1], "intensity": 0.25}]}
    level_paths = [f"Level{lv['number']}" for lv in LEVELS]
    game_manager = {
        "name": "Game_Manager",
        "components": [
            {"type": "GameManager",
             "material": {"dynamicFriction": 0.8, "staticFriction": 0.9, "frictionCombine": "Maximum"},
             "parkingImage": "Canvas/GamePlayPanel/ParkingImage",
             "padeImage": "Canvas/FadeImage",
             "trailerAtachingBar": "Canvas/GamePlayPanel/TrailerAttachBar",
             "IntroductionPanel": "Canvas/IntroductionPanel",
             "gamePlayPanel": "Canvas/GamePlayPanel",
             "levelCompletePanel": "Canvas/levelCompletePanel",
             "levelFailedPanel": "Canvas/levelFailedPanel",
             "controlsPanel": "Canvas/controlsPanel",
             "PausePanel": "Canvas/PausePanel",
             "loadingPanel": "Canvas/loadingPanel",
             "rateUsPanel": "Canvas/rateUsPanel",
             "infoPanel": "Canvas/infoPanel",
             "infoPanel2": "Canvas/infoPanel2",
             "slider": "Canvas/loadingPanel/LoadingBar",
             "rccMainCamera": "RCCMainCamera",
             "levelManager": "Game_Manager",
             "txtLevelScore": "Canvas/levelCompletePanel/LevelScore",
             "txtTimeBounes": "Canvas/levelCompletePanel/TimeBonus",
             "txtTotalScore": "Canvas/levelCompletePanel/TotalScore",
             "txtTime": "Canvas/GamePlayPanel/TimeText",
             "txt1": "Canvas/levelFailedPanel/txt1",
             "txt2": "Canvas/levelFailedPanel/txt2",
             "txt3": "Canvas/levelFailedPanel/txt3",
             "txt4": "Canvas/levelFailedPanel/txt4",
             "audioSource": "Game_Manager",
             "BtnClick": "button_click",
             "gameOverClip": "game_over",
             "levelComplete": "level_complete",
             "parkingAudio": "parking",
             "storePageLink": "market://details?id=com.convoy.trucks",
             "levelCompletePromotionLink": "market://details?id=com.convoy.airlift",
             "pausePromotionLink": "https://play.google.com/store/apps/details?id=com.convoy.offroad"},
            {"type": "LevelManager", "level": level_paths, "rccMainCamera": "RCCMainCamera",
             "levelScore": 300, "levelTime": 240,
             "levelText": "Canvas/IntroductionPanel/BriefingText", "gmScript": "Game_Manager"},
            {"type": "AudioSource", "playOnAwake": False, "volume": 1},
        ],
    }
    ads = {"prefab": "ad_manager", "name": "AdManager"}
    plane = {
        "name": "AirPlane", "position": [0, 150, 0],
        "components": [
            {"type": "AirplaneScript", "enabled": False, "index": 0, "speed": 50, "i": 0},
            {"type": "AudioSource", "enabled": False, "clip": "aircraft_engine", "loop": True, "playOnAwake": True,
             "volume": 0.9, "spatialBlend": 1, "minDistance": 30, "maxDistance": 900},
        ],
        "children": [
            P.visual("Fuselage", [0, 0, 0], [2.2, 2.2, 18], "box", (0.5, 0.54, 0.5)),
            P.visual("Wings", [0, 0.2, 1], [24, 0.35, 3.5], "box", (0.46, 0.5, 0.46)),
            P.visual("Tailplane", [0, 0.4, -8], [8, 0.3, 2], "box", (0.46, 0.5, 0.46)),
            P.visual("Fin", [0, 2.0, -8], [0.3, 3.2, 2.4], "box", (0.46, 0.5, 0.46)),
        ],
    }
    scene = {"name": "gameplay", "objects": [camera, light, game_manager, ads, plane] + levels + [canvas.build()]}
    return scene, reports


def main():
    scene, reports = build_scene()
    scene_json.write(OUT, scene)
    counts = scene_count.counts(scene, PREFABS)
    with open(COUNTS, "w", encoding="utf-8") as f:
        json.dump(counts, f, indent=1)
        f.write("\n")
    for r in reports:
        # Engine start to parked: the reverse and hook-up about 20 s, the drive, 8 s in the bay.
        left_slow = 240 - 20 - r["length"] / 8 - 8
        left_fast = 240 - 20 - r["length"] / 12 - 8
        print(f"level {r['number']:2d}: road {r['length']:5.0f} m, {r['checkpoints']:2d} checkpoints every {r['spacing']:4.0f} m, "
              f"footprint {r['size'][0]:3.0f} x {r['size'][1]:3.0f} m, self-gap {r['close']:4.0f} m, {r['props']:3d} scenery, "
              f"{r['route']:3d} route points, {counts['roots']['Level' + str(r['number'])]:4d} objects, "
              f"clock left {left_slow:3.0f}-{left_fast:3.0f} s")
    print(f"wrote {os.path.relpath(OUT, ROOT)} ({counts['total']} objects) and {os.path.relpath(COUNTS, ROOT)}")


if __name__ == "__main__":
    main()
