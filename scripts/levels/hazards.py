"""Hazards and the scenery that reacts to the truck, for the level builder: mines with their
warning signs, launchers with their missile, barrier gates, explosion images, camp sounds and
herds of animals. Every builder works in the level's frame from the road's poses; trigger volumes
may reach over the road (they are not solids), everything solid stays off it.

The guard that fails a level when cargo strikes an object is one component, GUARD, which the
level builder adds to the ground and to roadside objects (rails, walls, blocks, gate posts)."""

import math

import props as P

GUARD = {"type": "AssestsScript", "gameOverPanel": "Canvas/levelFailedPanel", "rccMainCamera": "RCCMainCamera"}

MINE_SIZE = 1.6        # trigger footprint, m
MINE_EDGE_GAP = 3.5    # the nearest mine row stands this far beyond the road's edge
ANIMAL_SPEED = 1       # the herd walks at the speed it keeps after any pause
BLAST = "Blast"        # each level's blast template, hidden in its Scenery


def _local(frame, x, z):
    """(x, z) of a level-frame point in the frame of an object at frame = (x, z, yaw)."""
    fx, fz, yaw = frame
    h = math.radians(yaw)
    dx, dz = x - fx, z - fz
    return dx * math.cos(h) - dz * math.sin(h), dx * math.sin(h) + dz * math.cos(h)


def trigger(size, center=(0, 2, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": list(center)}


def road_zone(name, road, s, width, length, components, children=()):
    """A trigger volume over the road around arc length s, facing along it."""
    p = road.at(s)
    return {"name": name, "position": [round(p.x, 3), 0, round(p.z, 3)], "rotation": [0, round(p.heading % 360, 3), 0],
            "components": [trigger((width + 8, 4, length))] + components, "children": list(children)}


# ---- mines ----

def blast_template():
    """The blast copied at a mine that goes off: a flash, fire and a smoke column (BlastEffect
    bursts and feeds their emitters); hidden, so only its copies show."""
    return {"name": BLAST, "active": False, "components": [{"type": "BlastEffect", "duration": 5}], "children": [
        P.flare("Flare", [0, 1.5, 0]),
        P.flames("Blaze", [0, 0.8, 0], size=1.3, rate=40, budget=50),
        P.smoke("Plume", [0, 2.5, 0]),
        # The fire's light: as "Fire", BlastEffect lifts it and puts it out with the flames.
        {"name": "Fire", "position": [0, 3, 0], "components": [
            {"type": "Light", "lightType": "Point", "color": [1, 0.55, 0.2, 1], "intensity": 3, "range": 30}]},
    ]}


def mine(name, x, z, blast_path):
    return {"name": name, "position": [round(x, 3), 0, round(z, 3)],
            "components": [trigger((MINE_SIZE, 1.6, MINE_SIZE), (0, 0.8, 0)),
                           {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "minDistance": 8, "maxDistance": 250},
                           {"type": "MinesScript", "audio1": "mine_arming", "audio2": "blast", "explosion1": blast_path}],
            "children": [P.visual("Plate", [0, 0.06, 0], [0.9, 0.12, 0.9], "cylinder", (0.22, 0.24, 0.18)),
                         P.visual("Fuse", [0, 0.16, 0], [0.2, 0.08, 0.2], "cylinder", (0.6, 0.55, 0.2))]}


def sign(x, z, yaw):
    """A skull-and-bones board on a post: visual only."""
    return P.group("MineSign", x, z, yaw, [
        P.visual("Post", [0, 0.8, 0], [0.1, 1.6, 0.1], "cylinder", (0.4, 0.32, 0.2)),
        P.visual("Board", [0, 1.6, 0], [0.9, 0.6, 0.05], "box", (0.95, 0.8, 0.1), texture="mine_sign"),
    ])


def mine_ground(road, s, side, width, along=48):
    """A marked strip beside the road with mines in two staggered rows from MINE_EDGE_GAP beyond
    the edge, and warning signs at the road's edge. The mines follow the road's curve."""
    hw = width / 2
    rows = [hw + MINE_EDGE_GAP + MINE_SIZE / 2, hw + 10]
    centre = (hw + rows[-1]) / 2 + 2
    p = road.at(s)
    gx, gz = p.ahead(0, side * centre)
    frame = (gx, gz, p.heading)
    kids = [P.patch("Area", 0, 0, 0, (2 * (centre - hw) + 2, along + 6), (0.5, 0.42, 0.3), "trampled_ground")]
    n = 0
    for r, lateral in enumerate(rows):
        d = -along / 2 + (5 if r % 2 else 0)
        while d <= along / 2:
            x, z = road.at(s + d).ahead(0, side * lateral)
            lx, lz = _local(frame, x, z)
            n += 1
            kids.append(mine("Mine", lx, lz, "../../" + BLAST))
            d += 10
    for d in (-along / 2, 0, along / 2):
        x, z = road.at(s + d).ahead(0, side * (hw + 1.6))
        lx, lz = _local(frame, x, z)
        kids.append(sign(lx, lz, 90 * side))
    return [P.group("MineGround", gx, gz, p.heading, kids)]


def mine_lane(road, s0, s1, width, step=30):
    """Mines on both sides of a flagged lane, staggered, just beyond the flags."""
    hw = width / 2
    out = []
    s = s0
    while s <= s1:
        for side, shift in ((1, 0), (-1, step / 2)):
            x, z = road.at(min(s + shift, s1)).ahead(0, side * (hw + 5))
            out.append(mine("Mine", x, z, "../" + BLAST))
        s += step
    return out


# ---- launchers ----

def launch_pad(road, s, side, width):
    """A launcher on its pad beside the road; the truck passing sets off its warning and then its
    missile, which climbs away from the road along the rail."""
    hw = width / 2
    p = road.at(s)
    x, z = p.ahead(0, side * (hw + 22))
    # The pad's +z points away from the road.
    yaw = p.heading + 90 * side
    missile = {"name": "Missile", "position": [0, 4.3, -2.5], "rotation": [-25, 0, 0], "children": [
        P.visual("Body", [0, 0, 0], [0.55, 5.0, 0.55], "cylinder", (0.85, 0.86, 0.82), rotation=(90, 0, 0)),
        P.visual("Nose", [0, 0, 2.8], [0.45, 0.6, 0.45], "cylinder", (0.75, 0.12, 0.1), rotation=(90, 0, 0)),
        P.visual("Fins", [0, 0, -2.2], [1.4, 0.08, 0.6], "box", (0.3, 0.32, 0.28)),
        {"name": "Trail", "components": [{"type": "MissileTrail"}], "children": [
            dict(P.visual("Flame", [0, 0, -3.2], [0.5, 1.4, 0.5], "cylinder", (1.0, 0.6, 0.1), rotation=(90, 0, 0), shadows=False), active=False),
            dict(P.visual("Smoke", [0, 0, -7.5], [1.0, 7.0, 1.0], "cylinder", (0.8, 0.8, 0.78, 0.7), rotation=(90, 0, 0), shadows=False), active=False)]},
    ]}
    zone = {"name": "LaunchZone", "position": [0, 0, -(hw + 22)],
            "components": [trigger((44, 4, width + 8)),
                           {"type": "AudioSource", "enabled": False, "clip": "missile_warning", "loop": True, "playOnAwake": True,
                            "spatialBlend": 0.6, "minDistance": 15, "maxDistance": 300},
                           {"type": "MissileFireScirpt", "missile": "../Missile", "fire": "missile_launch"}]}
    return [P.group("LaunchPad", x, z, yaw, [
        P.patch("Pad", 0, 0, 0, (14, 14), (0.4, 0.4, 0.38), "concrete"),
        {"name": "Launcher", "position": [0, 1.2, 0], "scale": [3, 2.4, 8],
         "components": [{"type": "BoxCollider"}, P.renderer("box", (0.32, 0.36, 0.26))]},
        P.visual("Rail", [0, 3.2, -0.5], [0.8, 0.8, 7], "box", (0.28, 0.3, 0.24), rotation=(-25, 0, 0)),
        missile, zone,
    ])]


# ---- gates, explosion images, camp sounds ----

def gate_zone(length=70):
    """The gate's volume, centred on the gate along the road: the arm starts up as anything
    comes within half its length."""
    return {"name": "GateZone", "components": [trigger((16, 4, length)), {"type": "barierrScript", "anim": "../ArmPivot"}]}


def explosion_image(road, s, side, width):
    """A burst beside the road, shown while the truck drives through the stretch it overlooks."""
    hw = width / 2
    p = road.at(s)
    x, z = p.ahead(0, side * (hw + 24))
    lx, lz = _local((p.x, p.z, p.heading), x, z)
    burst = {"name": "Burst", "active": False, "position": [round(lx, 3), 0, round(lz, 3)], "components": [{"type": "BlastEffect", "loop": True}],
             "children": [
                 P.flare("Flare", [0, 3, 0], size=1.6, rate=2, budget=4),
                 P.flames("Blaze", [0, 1.5, 0], size=1.8, rate=24, budget=30),
                 P.smoke("Plume", [0, 5, 0], size=1.8, rate=6, budget=24),
                 {"name": "Glow", "position": [0, 4, 0], "components": [
                     {"type": "Light", "lightType": "Point", "color": [1, 0.55, 0.2, 1], "intensity": 3, "range": 40}]}]}
    return [road_zone("ExplosionZone", road, s, width, 50, [{"type": "ExplosionScript", "exploImg": "./Burst"}], [burst])]


def camp_sound(road, s, side, width, clip="camp_ambience"):
    """Camp noise that starts as the truck first comes by, from a speaker off the road."""
    hw = width / 2
    p = road.at(s)
    x, z = p.ahead(0, side * (hw + 26))
    lx, lz = _local((p.x, p.z, p.heading), x, z)
    speaker = {"name": "Speaker", "position": [round(lx, 3), 2, round(lz, 3)],
               "components": [{"type": "AudioSource", "enabled": False, "clip": clip, "loop": True, "playOnAwake": True,
                               "volume": 0.7, "spatialBlend": 1, "minDistance": 12, "maxDistance": 220}]}
    return [road_zone("CampSound", road, s, width, 40, [{"type": "MilitarySoundEffects", "audiosoce": "./Speaker"}], [speaker])]


# ---- herds ----

def animal(name, x, z, yaw, path, coat):
    """An animal with a jointed body AnimalPose moves: legs from the hips and shoulders, a neck
    that lowers to graze, a body that rears and falls."""
    light, dark = coat
    leg = lambda n, lx, lz: {"name": n, "position": [lx, 1.0, lz], "children": [
        P.visual("Shin", [0, -0.5, 0], [0.14, 1.0, 0.14], "cylinder", dark)]}
    body = {"name": "Torso", "position": [0, 0, 0], "children": [
        P.visual("Barrel", [0, 1.3, 0], [0.7, 0.7, 1.7], "box", light, texture="zebra_stripes"),
        leg("LegFL", -0.22, 0.65), leg("LegFR", 0.22, 0.65), leg("LegRL", -0.22, -0.65), leg("LegRR", 0.22, -0.65),
        {"name": "Neck", "position": [0, 1.55, 0.8], "rotation": [-40, 0, 0], "children": [
            P.visual("NeckBone", [0, 0, 0.35], [0.3, 0.3, 0.8], "box", light, texture="zebra_stripes"),
            P.visual("Head", [0, -0.1, 0.85], [0.3, 0.32, 0.6], "box", dark)]},
        P.visual("Tail", [0, 1.35, -0.95], [0.06, 0.6, 0.06], "cylinder", dark, rotation=(20, 0, 0)),
    ]}
    return {"name": name, "tag": "Animals", "position": [round(x, 3), 0, round(z, 3)], "rotation": [0, round(yaw % 360, 3), 0],
            "components": [
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "BoxCollider", "size": [0.8, 1.5, 2.2], "center": [0, 1.05, 0]},
                {"type": "NavMeshAgent", "speed": ANIMAL_SPEED, "acceleration": 2, "angularSpeed": 120, "radius": 0.6, "height": 1.6},
                {"type": "Animator", "controller": "animal"},
                {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "minDistance": 6, "maxDistance": 150},
                {"type": "ZebraControllerScript", "path": path, "audios": ["animal_call", "animal_call"], "deathSound": "animal_death"},
                {"type": "AnimalPose"},
            ],
            "children": [body]}


COATS = [((0.92, 0.9, 0.85), (0.12, 0.12, 0.12)), ((0.75, 0.6, 0.4), (0.3, 0.22, 0.14)), ((0.85, 0.8, 0.7), (0.2, 0.18, 0.15))]


def herd(road, s, side, width, count=5, size=(50, 40), offset=34, seed=1):
    """A herd on its own ground beside the road whose routes cross it at arc length s: grazing
    spots on the ground, a spot just beyond the far edge, and last a resting spot on the ground
    (which the animals never draw)."""
    hw = width / 2
    p = road.at(s)
    gx, gz = p.ahead(0, side * (hw + offset))
    frame = (gx, gz, p.heading)
    def spot(name, d, lateral):
        x, z = road.at(s + d).ahead(0, lateral)
        lx, lz = _local(frame, x, z)
        return {"name": name, "position": [round(lx, 3), 0, round(lz, 3)]}
    far = side * -(hw + 9)
    spots = [spot("Graze1", -14, side * (hw + offset - 8)), spot("Graze2", 14, side * (hw + offset + 6)),
             spot("Graze3", 0, side * (hw + offset + 14)), spot("Verge", 8, side * (hw + 9)),
             spot("FarSide", 0, far), spot("Rest", 0, side * (hw + offset + 2))]
    kids = [P.patch("Area", 0, 0, 0, size, (0.5, 0.48, 0.36), "trampled_ground")] + spots
    # One animal crosses to the far side now and then, one comes down to the verge, the rest
    # graze their ground; every route ends on the resting spot.
    routes = [["../Graze1", "../FarSide", "../Graze2"], ["../Graze2", "../Graze3", "../Verge"],
              ["../Graze1", "../Graze2", "../Graze3"], ["../Graze3", "../Graze1", "../Graze2"]]
    for i in range(count):
        a = i * 2 * math.pi / count
        lx, lz = 8 * math.sin(a), 8 * math.cos(a)
        picks = routes[i % len(routes)]
        kids.append(animal("Animal", lx, lz, (i * 73) % 360, picks + ["../Rest"], COATS[(i + seed) % len(COATS)]))
    return [P.group("HerdGround", gx, gz, p.heading, kids)], (gx, gz)
