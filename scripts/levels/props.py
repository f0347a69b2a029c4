"""Scenery pieces for the levels: static props (a BoxCollider where the truck or cargo can strike
them), visual-only dressing, lights and ambient sound. Every builder returns one scene object
standing on the ground at (x, z), turned by yaw degrees. Primitive meshes are 1 m in size and take
the object's scale, so a single-part prop scales its object and keeps its collider at size 1."""


def mat(color, texture=None):
    m = {"color": list(color) + ([1] if len(color) == 3 else [])}
    if texture:
        m["mainTexture"] = texture
    return m


def renderer(mesh, color, texture=None, shadows=True):
    c = {"type": "MeshRenderer", "mesh": mesh, "material": mat(color, texture)}
    if not shadows:
        c["castShadows"] = False
    return c


def solid(name, x, z, size, color, yaw=0.0, texture=None, y0=0.0, mesh="box"):
    """A box that is its own collider: position at its centre, scale its size."""
    sx, sy, sz = size
    return {"name": name, "position": [x, y0 + sy / 2, z], "rotation": [0, yaw, 0], "scale": [sx, sy, sz],
            "components": [{"type": "BoxCollider", "center": [0, 0, 0]}, renderer(mesh, color, texture)]}


def visual(name, position, scale, mesh, color, rotation=(0, 0, 0), texture=None, shadows=True):
    return {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(scale),
            "components": [renderer(mesh, color, texture, shadows)]}


def look(model, position=(0, 0, 0), scale=(1, 1, 1), color=None, rotation=(0, 0, 0), shadows=True):
    """The drawn shape of a prop: one of the models in assets/models, tinted by color."""
    c = {"type": "MeshRenderer", "mesh": model}
    if color:
        c["material"] = mat(color)
    if not shadows:
        c["castShadows"] = False
    return {"name": "Look", "position": list(position), "rotation": list(rotation), "scale": list(scale), "components": [c]}


def collider(name, position, size):
    """What the truck and cargo strike: a box of the prop's size, drawn by its Look."""
    return {"name": name, "position": list(position), "scale": list(size), "components": [{"type": "BoxCollider"}]}


def group(name, x, z, yaw, children, components=None):
    g = {"name": name, "position": [x, 0, z], "rotation": [0, yaw, 0], "children": children}
    if components:
        g["components"] = components
    return g


# ---- props ----

def hangar(x, z, yaw, color=(0.42, 0.45, 0.4)):
    return group("Hangar", x, z, yaw, [collider("Shell", [0, 4.5, 0], [24, 9, 30]), look("hangar", color=color)])


def tent(x, z, yaw, color=(0.34, 0.38, 0.24)):
    return group("Tent", x, z, yaw, [collider("Cover", [0, 1.3, 0], [5, 2.6, 6]), look("tent", color=color)])


def tower(x, z, yaw):
    return group("Watchtower", x, z, yaw, [collider("Legs", [0, 4, 0], [3, 8, 3]), look("watchtower")])


def crates(x, z, yaw, high=False):
    parts = [collider("Stack", [0, 1, 0], [2, 2, 2]), look("crates", color=(0.8, 0.68, 0.45))]
    if high:
        top = look("crates", (0.2, 2.0, 0.1), (0.8, 0.8, 0.8), (0.74, 0.63, 0.42), rotation=(0, 20, 0))
        top["name"] = "Top"
        parts.append(top)
    return group("Crates", x, z, yaw, parts)


def rock(x, z, yaw, size, color=(0.5, 0.45, 0.38), model="rock"):
    """A boulder: its collider's box, drawn as a faceted rock of that size."""
    return solid("Rock", x, z, size, color, yaw, mesh=model)


def tree(x, z, yaw, height=7.0, model="tree"):
    return group("Tree", x, z, yaw, [collider("Trunk", [0, height * 0.35, 0], [0.6, height * 0.7, 0.6]),
                                     look(model, scale=(height, height, height))])


def acacia(x, z, yaw):
    return group("Acacia", x, z, yaw, [collider("Trunk", [0, 2.2, 0], [0.5, 4.4, 0.5]), look("acacia")])


def bush(x, z, yaw, color=(0.3, 0.4, 0.2)):
    return visual("Bush", [x, 0, z], [2.2, 1.4, 2.0], "bush", color, rotation=(0, yaw, 0))


def dune(x, z, yaw):
    return visual("Dune", [x, 1.0, z], [26, 2.0, 14], "ramp", (0.83, 0.72, 0.5), rotation=(0, yaw, 0), texture="sand")


def flag(x, z, yaw, color=(0.85, 0.1, 0.1)):
    """A marker pole with its pennant painted on (visual only)."""
    return visual("Flag", [x, 1.0, z], [0.12, 2.0, 0.12], "cylinder", color, rotation=(0, yaw, 0), texture="pennant_pole")


def wall(x, z, yaw, length, height=8.0, color=(0.46, 0.42, 0.37)):
    """A mountain's rock face: its collider's box, drawn as a craggy slab of that size."""
    return solid("RockWall", x, z, (3.0, height, length), color, yaw, mesh="rock_wall")


def block(x, z, yaw):
    return solid("ConcreteBlock", x, z, (1.0, 1.0, 3.0), (0.6, 0.6, 0.58), yaw, "concrete")


def booth(x, z, yaw):
    return group("Booth", x, z, yaw, [collider("Hut", [0, 1.4, 0], [2.6, 2.8, 2.6]), look("booth", color=(0.75, 0.75, 0.7))])


def radar(x, z, yaw):
    return group("Radar", x, z, yaw, [
        {"name": "Base", "position": [0, 1.5, 0], "scale": [3, 3, 3],
         "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "radar_cabin"}]},
        visual("Mast", [0, 4.5, 0], [0.4, 3, 0.4], "cylinder", (0.6, 0.6, 0.6)),
        # The spinner's own x axis stands upright, so the part that turns about it sweeps the sky.
        {"name": "Spinner", "position": [0, 6.5, 0], "rotation": [0, 0, 90], "components": [{"type": "TyreRotation"}],
         "children": [dict(look("radar_dish", rotation=(70, 0, -90)), name="Dish")]},
    ])


def parked_plane(x, z, yaw):
    return group("ParkedPlane", x, z, yaw, [
        {"name": "Fuselage", "position": [0, 2.2, 0], "scale": [2.4, 2.4, 16], "components": [{"type": "BoxCollider"}]},
        look("parked_plane"),
    ])


def bunker(x, z, yaw):
    return group("Bunker", x, z, yaw, [collider("Shell", [0, 1.25, 0], [8, 2.5, 6]), look("bunker", color=(0.52, 0.51, 0.46))])


def sandbags(x, z, yaw):
    return solid("Sandbags", x, z, (5.0, 1.1, 1.0), (0.62, 0.55, 0.4), yaw, mesh="sandbags")


def fuel_tanks(x, z, yaw):
    return group("FuelTanks", x, z, yaw, [
        {"name": "TankA", "position": [-3, 2.5, 0], "scale": [5, 5, 5],
         "components": [{"type": "BoxCollider"}, renderer("fuel_tank", (1, 1, 1))]},
        {"name": "TankB", "position": [3, 2.5, 0], "scale": [5, 5, 5],
         "components": [{"type": "BoxCollider"}, renderer("fuel_tank", (1, 1, 1))]},
    ])


def floodlight(x, z, yaw):
    return group("Floodlight", x, z, yaw, [
        visual("Pole", [0, 4, 0], [0.25, 8, 0.25], "cylinder", (0.5, 0.5, 0.5)),
        {"name": "Lamp", "position": [0, 8, 0], "rotation": [60, 0, 0],
         "components": [{"type": "Light", "lightType": "Spot", "color": [1, 0.95, 0.8, 1], "intensity": 2.5, "range": 45, "spotAngle": 70}]},
    ])


def emitter(name, position, **fields):
    """A particle stream at position; fields are the ParticleEmitter's (rates, life, sizes, colour)."""
    return {"name": name, "position": list(position), "components": [dict({"type": "ParticleEmitter"}, **fields)]}


def flames(name, position, size=1.0, rate=30, budget=40):
    """Glowing tongues that leap up and shrink: a blast's fire, a camp's blaze."""
    return emitter(name, position, rateOverTime=rate, lifetime=1.0, startSize=3 * size, endSize=0.6 * size,
                   velocity=[0, 3.5 * size, 0], spread=1.6 * size, drag=1.2, color=[1.0, 0.46, 0.1, 0.9],
                   emission=1, maxParticles=budget)


def smoke(name, position, size=1.0, rate=12, budget=40, life=3.0):
    """Dark smoke that climbs, swells and thins out."""
    return emitter(name, position, rateOverTime=rate, lifetime=life, startSize=2.5 * size, endSize=8 * size,
                   velocity=[0, 3.5 * size, 0], spread=1.2 * size, drag=0.5, color=[0.34, 0.32, 0.3, 0.6],
                   maxParticles=budget)


def flare(name, position, size=1.0, rate=0, budget=12):
    """The white-hot flash of a blast, all of it born at once and gone in a moment."""
    return emitter(name, position, rateOverTime=rate, lifetime=0.35, startSize=3 * size, endSize=9 * size,
                   velocity=[0, 2 * size, 0], spread=2 * size, drag=2, color=[1.0, 0.92, 0.65, 0.95],
                   emission=1, maxParticles=budget)


def fire(x, z, yaw):
    return group("Fire", x, z, yaw, [
        visual("Embers", [0, 0.3, 0], [2.5, 0.6, 2.5], "cylinder", (0.9, 0.3, 0.05), shadows=False),
        flames("Flames", [0, 0.5, 0], size=0.45, rate=10, budget=10),
        {"name": "Glow", "position": [0, 2, 0],
         "components": [{"type": "Light", "lightType": "Point", "color": [1, 0.5, 0.15, 1], "intensity": 3, "range": 30}]},
    ])


def fence(x, z, yaw):
    """An 8 m run of posts and wire round a camp; its collider is the run's thin box."""
    return group("Fence", x, z, yaw, [collider("Wire", [0, 0.8, 0], [0.3, 1.6, 8.2]), look("fence")])


def ambience(x, z, clip, volume=0.6):
    return {"name": "Ambience", "position": [x, 2, z],
            "components": [{"type": "AudioSource", "clip": clip, "loop": True, "playOnAwake": True, "volume": volume,
                            "spatialBlend": 1, "minDistance": 10, "maxDistance": 180}]}


def patch(name, x, z, yaw, size, color, texture):
    return visual(name, [x, 0.01, z], [size[0], 1, size[1]], "plane", color, rotation=(0, yaw, 0), texture=texture, shadows=False)


# Scattered props by kind: (builder taking x, z, yaw, rng) and how far its footprint reaches (m).
def scatter_builder(kind):
    table = {
        "tent": (lambda x, z, yaw, rng: tent(x, z, yaw), 4.5),
        "tent_sand": (lambda x, z, yaw, rng: tent(x, z, yaw, (0.7, 0.62, 0.45)), 4.5),
        "tower": (lambda x, z, yaw, rng: tower(x, z, yaw), 3.0),
        "crates": (lambda x, z, yaw, rng: crates(x, z, yaw, rng.random() < 0.5), 2.0),
        "rock": (lambda x, z, yaw, rng: rock(x, z, yaw, (rng.uniform(2.5, 7), rng.uniform(1.5, 4.5), rng.uniform(2.5, 7))), 4.5),
        "rock_big": (lambda x, z, yaw, rng: rock(x, z, yaw, (rng.uniform(8, 16), rng.uniform(6, 14), rng.uniform(8, 16)), (0.45, 0.42, 0.38), "rock_b"), 9.0),
        "tree": (lambda x, z, yaw, rng: tree(x, z, yaw, rng.uniform(6, 10)), 3.0),
        "pine": (lambda x, z, yaw, rng: tree(x, z, yaw, rng.uniform(9, 14), "pine"), 3.5),
        "acacia": (lambda x, z, yaw, rng: acacia(x, z, yaw), 4.5),
        "bush": (lambda x, z, yaw, rng: bush(x, z, yaw), 1.5),
        "dry_bush": (lambda x, z, yaw, rng: bush(x, z, yaw, (0.5, 0.45, 0.25)), 1.5),
        "dune": (lambda x, z, yaw, rng: dune(x, z, yaw), 14.0),
        "hangar": (lambda x, z, yaw, rng: hangar(x, z, yaw), 19.0),
        "radar": (lambda x, z, yaw, rng: radar(x, z, yaw), 3.0),
        "bunker": (lambda x, z, yaw, rng: bunker(x, z, yaw), 5.0),
        "sandbags": (lambda x, z, yaw, rng: sandbags(x, z, yaw), 2.6),
        "fuel": (lambda x, z, yaw, rng: fuel_tanks(x, z, yaw), 6.0),
        "plane": (lambda x, z, yaw, rng: parked_plane(x, z, yaw), 10.5),
        "block": (lambda x, z, yaw, rng: block(x, z, yaw), 1.7),
        "fence": (lambda x, z, yaw, rng: fence(x, z, yaw), 4.2),
    }
    return table[kind]
