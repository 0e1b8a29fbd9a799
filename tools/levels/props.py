"""Office props the octopus can grab and throw, one prefab per kind under
assets/prefabs/props/, built from the renderer's primitives.

A prop's root lies on layer 17 (grabbable at rest) with a rigid body, one box collider
round the whole prop, its scripted throw (BodyJump), the prop component (GrabbedObject)
and its blinker. Below it:
  Model        the drawn parts; the first part's renderer is the one that blinks
  Enemy Killer an inactive trigger a little larger than the prop, armed in flight
  Tentacle     a pink coil wrapped round the prop, shown (scale 1) while it is carried
  Pieces       the same parts again as loose bodies, hidden until the prop breaks, when
               they burst up and out
  Dust         an inactive puff in the kind's dust colour, let go and played at the break
Props and their killers carry the tag "Destructer": they shatter destructible scenery.

Cylinders and capsules are 2 m tall and 1 m wide before scaling, spheres and boxes 1 m.
"""
from scenefile import ObjectList, lit, ref

PROPS = "prefabs/props"
IDLE_LAYER = 17
PIECE_LAYER = 18
DESTRUCTER = "Destructer"
OCTOPUS_PINK = (0.86, 0.36, 0.58, 1)

TERRACOTTA = (0.72, 0.38, 0.22, 1)
SOIL = (0.25, 0.17, 0.10, 1)
BAMBOO = (0.55, 0.75, 0.25, 1)
LEAF = (0.20, 0.55, 0.22, 1)
DARK_LEAF = (0.13, 0.42, 0.18, 1)
BARK = (0.40, 0.26, 0.15, 1)
BLACK = (0.10, 0.10, 0.12, 1)
CHROME = (0.70, 0.72, 0.76, 1)
OFFWHITE = (0.88, 0.88, 0.85, 1)
GREY = (0.45, 0.46, 0.50, 1)
PAPER = (0.98, 0.98, 0.98, 1)
SAFE_GREEN = (0.22, 0.30, 0.27, 1)
GOLD = (0.92, 0.76, 0.25, 1)
WOOD = (0.55, 0.36, 0.20, 1)
DARK_WOOD = (0.38, 0.24, 0.13, 1)
WATER = (0.35, 0.62, 0.95, 1)
TAP_RED = (0.85, 0.18, 0.15, 1)

# The puff where a prop breaks, by kind: plaster and paper dust for the office machines,
# soil for the plants, a spray for the water cooler.
# Darker than the pale office floors, so the puff shows against them.
DUST = (0.62, 0.58, 0.52, 0.9)
SOIL_DUST = (0.45, 0.33, 0.22, 0.9)
SPRAY = (0.45, 0.68, 0.98, 0.9)
DUST_OF_KIND = {"Bamboo": SOIL_DUST, "Ficus": SOIL_DUST, "WaterCooler": SPRAY}

# Each kind: (type number, name, collider size, parts). A part is
# (name, mesh, position, scale, colour[, rotation]); positions from the floor point.
KINDS = [
    (0, "Bamboo", (0.6, 1.7, 0.6), [
        ("Pot", "Cylinder", (0, 0.2, 0), (0.45, 0.2, 0.45), TERRACOTTA),
        ("Soil", "Cylinder", (0, 0.41, 0), (0.4, 0.02, 0.4), SOIL),
        ("Stalk 1", "Cylinder", (-0.08, 1.0, 0.02), (0.06, 0.6, 0.06), BAMBOO),
        ("Stalk 2", "Cylinder", (0.07, 1.1, -0.05), (0.06, 0.7, 0.06), BAMBOO),
        ("Stalk 3", "Cylinder", (0.02, 0.9, 0.09), (0.06, 0.5, 0.06), BAMBOO),
        ("Leaves 1", "Box", (-0.2, 1.45, 0.0), (0.35, 0.04, 0.12), LEAF, (0, 0, 25)),
        ("Leaves 2", "Box", (0.2, 1.6, -0.05), (0.35, 0.04, 0.12), LEAF, (0, 40, -25)),
        ("Leaves 3", "Box", (0.05, 1.3, 0.22), (0.12, 0.04, 0.35), LEAF, (20, 0, 0)),
    ]),
    (1, "Chair", (0.62, 1.05, 0.62), [
        ("Seat", "Box", (0, 0.48, 0), (0.5, 0.09, 0.5), BLACK),
        ("Back", "Box", (0, 0.82, -0.23), (0.48, 0.55, 0.07), BLACK, (-8, 0, 0)),
        ("Post", "Cylinder", (0, 0.26, 0), (0.06, 0.2, 0.06), CHROME),
        ("Base X", "Box", (0, 0.05, 0), (0.62, 0.05, 0.07), CHROME),
        ("Base Z", "Box", (0, 0.05, 0), (0.07, 0.05, 0.62), CHROME),
        ("Arm Left", "Box", (-0.27, 0.66, 0.02), (0.05, 0.05, 0.34), BLACK),
        ("Arm Right", "Box", (0.27, 0.66, 0.02), (0.05, 0.05, 0.34), BLACK),
    ]),
    (2, "Ficus", (0.8, 1.6, 0.8), [
        ("Pot", "Cylinder", (0, 0.22, 0), (0.5, 0.22, 0.5), (0.85, 0.85, 0.82, 1)),
        ("Trunk", "Cylinder", (0, 0.7, 0), (0.08, 0.35, 0.08), BARK),
        ("Crown", "Sphere", (0, 1.2, 0), (0.75, 0.6, 0.75), LEAF),
        ("Crown Top", "Sphere", (0.08, 1.45, -0.05), (0.45, 0.35, 0.45), DARK_LEAF),
        ("Crown Side", "Sphere", (-0.22, 1.05, 0.12), (0.4, 0.35, 0.4), DARK_LEAF),
    ]),
    (3, "Printer", (0.65, 0.5, 0.55), [
        ("Body", "Box", (0, 0.18, 0), (0.62, 0.36, 0.5), OFFWHITE),
        ("Lid", "Box", (0, 0.39, -0.03), (0.6, 0.06, 0.44), GREY),
        ("Tray", "Box", (0, 0.2, 0.29), (0.44, 0.03, 0.14), GREY),
        ("Paper", "Box", (0, 0.225, 0.3), (0.3, 0.02, 0.16), PAPER),
        ("Panel", "Box", (0.2, 0.36, 0.24), (0.14, 0.04, 0.05), (0.2, 0.75, 0.35, 1)),
    ]),
    (4, "Safe", (0.62, 0.72, 0.62), [
        ("Box", "Box", (0, 0.35, 0), (0.6, 0.7, 0.6), SAFE_GREEN),
        ("Door", "Box", (0, 0.35, 0.305), (0.5, 0.6, 0.02), (0.28, 0.37, 0.33, 1)),
        ("Dial", "Cylinder", (-0.1, 0.42, 0.325), (0.14, 0.015, 0.14), GOLD, (90, 0, 0)),
        ("Handle", "Box", (0.14, 0.35, 0.33), (0.04, 0.18, 0.04), GOLD),
    ]),
    (5, "Wardrobe", (1.0, 1.9, 0.56), [
        ("Body", "Box", (0, 0.95, 0), (1.0, 1.9, 0.55), WOOD),
        ("Door Left", "Box", (-0.25, 0.97, 0.28), (0.47, 1.75, 0.02), DARK_WOOD),
        ("Door Right", "Box", (0.25, 0.97, 0.28), (0.47, 1.75, 0.02), DARK_WOOD),
        ("Handle Left", "Box", (-0.05, 1.0, 0.3), (0.03, 0.18, 0.03), GOLD),
        ("Handle Right", "Box", (0.05, 1.0, 0.3), (0.03, 0.18, 0.03), GOLD),
    ]),
    (6, "WaterCooler", (0.4, 1.5, 0.4), [
        ("Stand", "Box", (0, 0.5, 0), (0.36, 1.0, 0.36), OFFWHITE),
        ("Bottle", "Cylinder", (0, 1.23, 0), (0.3, 0.24, 0.3), WATER),
        ("Cap", "Cylinder", (0, 1.0, 0), (0.16, 0.03, 0.16), (0.2, 0.35, 0.75, 1)),
        ("Tap Cold", "Box", (-0.07, 0.8, 0.2), (0.05, 0.06, 0.06), (0.2, 0.4, 0.9, 1)),
        ("Tap Hot", "Box", (0.07, 0.8, 0.2), (0.05, 0.06, 0.06), TAP_RED),
    ]),
]

COLLIDER_OF_MESH = {"Box": "BoxCollider", "Cylinder": "CapsuleCollider", "Capsule": "CapsuleCollider",
                    "Sphere": "SphereCollider"}


def prefab_path(name):
    return f"{PROPS}/{name}.json"


def _drawn(name, mesh, color, renderer_id=None):
    renderer = {"type": "MeshRenderer", "_materials": [lit(color, name)]}
    if renderer_id:
        renderer["id"] = renderer_id
    return [{"type": "MeshFilter", "_mesh": mesh}, renderer]


def _piece_collider(mesh):
    # Thin parts would tunnel through the floor as capsules; a box per piece settles well.
    return {"type": "BoxCollider"} if mesh != "Sphere" else {"type": "SphereCollider"}


def _dust(color, height):
    """A one-off puff rising from the middle of the prop, spreading wide and fading."""
    return {"type": "ParticleSystem", "id": "dust", "_looping": False, "_playOnAwake": False, "_duration": 0.4,
            "_startLifetimeMin": 0.9, "_startLifetimeMax": 1.6, "_startSpeedMin": 0.6, "_startSpeedMax": 2.0,
            "_startSizeMin": 0.22 + 0.1 * height, "_startSizeMax": 0.4 + 0.15 * height,
            "_startColor": list(color), "_colorStart": list(color), "_colorEnd": [color[0], color[1], color[2], 0],
            "_rateOverTime": 0, "_spreadAngle": 75, "_gravityModifier": 0.08, "_maxParticles": 40,
            "_endSizeFactor": 2.2, "_space": 1, "_bursts": [{"time": 0, "count": 26}]}


def _prop(kind, name, size, parts):
    p = ObjectList()
    height = size[1]
    # The pieces burst up and out from the prop's foot, so the break reads from the camera.
    pieces = {"_bodies": [ref(f"pieceBody{i}") for i in range(len(parts))], "_exploseForce": 3.5}
    p.obj(name, oid="prop", layer=IDLE_LAYER, tag=DESTRUCTER, components=[
        {"type": "Rigidbody", "id": "body", "_mass": 8.0},
        {"type": "BoxCollider", "id": "collider", "_size": list(size), "_center": [0, height / 2, 0]},
        {"type": "BodyJump", "id": "jump", "Body": ref("body"), "Speed": 11, "Force": 4, "CurveMultiplier": 1.2,
         "Bias": [0, 1.0, 0], "_totalScriptableWay": 1.0},
        {"type": "BlinkRenderer", "id": "blink", "_randomizeBlinkStartDelay": {"Min": 0, "Max": 2},
         "_blinkDuration": 0.6, "_blinkDelay": 1.6},
        {"type": "GrabbedObject", "_renderer": ref("mainRenderer"), "_enemyKiller": ref("killer"),
         "_grabObjectType": kind, "_tentacle": ref("tentacle"), "_blinkRenderer": ref("blink"),
         "_dustEffect": ref("dust"),
         "_typeRendererPeirs": {"_keys": [kind], "_values": [ref("mainRenderer")]},
         "_typeRendererPeirsDestroyed": {"_keys": [kind], "_values": [pieces]},
         "_selectedExplosed": pieces,
         "_collisionForce": 4, "_throwVelocityMultiplier": 1, "_durationOfMoveToEndPoint": 0.2},
    ])
    p.obj("Model", "prop", oid="model")
    for i, (part, mesh, position, scale, color, *rotation) in enumerate(parts):
        p.obj(part, "model", position, rotation[0] if rotation else (0, 0, 0), scale, layer=IDLE_LAYER,
              components=_drawn(part, mesh, color, "mainRenderer" if i == 0 else None))
    grown = [size[0] + 0.2, size[1] + 0.1, size[2] + 0.2]
    p.obj("Enemy Killer", "prop", layer=IDLE_LAYER, tag=DESTRUCTER, active=False, components=[
        {"type": "BoxCollider", "_isTrigger": True, "_size": grown, "_center": [0, height / 2, 0]},
        {"type": "EnemyKiller", "id": "killer", "_hitForce": 7}])
    coil = max(size[0], size[2]) * 1.25
    p.obj("Tentacle", "prop", (0, height * 0.55, 0), oid="tentacle", components=[])
    p.obj("Coil", "tentacle", scale=(coil, 0.07, coil * 0.8), components=_drawn("Coil", "Cylinder", OCTOPUS_PINK))
    p.obj("Coil Tip", "tentacle", (coil * 0.45, 0.1, 0.1), scale=(0.12, 0.12, 0.12),
          components=_drawn("Coil Tip", "Sphere", OCTOPUS_PINK))
    p.obj("Pieces", "prop", oid="pieces")
    for i, (part, mesh, position, scale, color, *rotation) in enumerate(parts):
        p.obj(f"{part} Piece", "pieces", position, rotation[0] if rotation else (0, 0, 0), scale, layer=PIECE_LAYER,
              active=False, oid=f"piece{i}", components=[
                  *_drawn(part, mesh, color),
                  _piece_collider(mesh),
                  {"type": "Rigidbody", "id": f"pieceBody{i}", "_mass": 1.0}])
    p.obj("Dust", "prop", (0, height * 0.4, 0), (-90, 0, 0), active=False,
          components=[_dust(DUST_OF_KIND.get(name, DUST), height)])
    return p


def build_prefabs():
    for kind, name, size, parts in KINDS:
        _prop(kind, name, size, parts).write(prefab_path(name))


def place_prop(level, name, kind, position, yaw=0.0, parent=None):
    """A prop of `kind` (a KINDS name, e.g. "Chair") standing at floor point (x, z)."""
    return level.place(prefab_path(kind), name, (position[0], 0, position[1]), yaw, parent=parent)


DESTRUCTIBLE_LAYER = 16


def place_destructible_partition(level, name, position, size, color, yaw=0.0, grid=(3, 2)):
    """A free-standing office screen at floor point (x, z), `size` (width, height, depth):
    it blocks the guards' paths while whole and shatters into grid[0] x grid[1] panels
    when a thrown prop or body strikes it. Its collider and drawing sit on the root, which
    carries the Destructable, so a strike reaches it."""
    x, z = position
    w, h, d = size
    dust_id = level.new_id()
    root = level.obj(name, None, (x, h / 2, z), (0, yaw, 0), size, layer=DESTRUCTIBLE_LAYER, components=[
        {"type": "MeshFilter", "_mesh": "Box"}, {"type": "MeshRenderer", "_materials": [lit(color, name)]},
        {"type": "BoxCollider"},
        {"type": "Destructable", "_isDestructable": True, "_isObstacle": True, "_destructForce": 4.0,
         "_dustEffect": ref(dust_id)}])
    # A wide, low puff the colour of the screen's frame dust, rising from the whole width.
    dust = dict(_dust(DUST, h), id=dust_id, _spreadAngle=85)
    dust["_bursts"] = [{"time": 0, "count": 34}]
    level.obj(f"{name} Dust", root["id"], (0, -0.2, 0), (-90, 0, 0), active=False, components=[dust])
    columns, rows = grid
    for i in range(columns):
        for j in range(rows):
            local = (-0.5 + (i + 0.5) / columns, -0.5 + (j + 0.5) / rows, 0)
            level.obj(f"{name} Panel {i + 1}-{j + 1}", root["id"], local, scale=(0.96 / columns, 0.96 / rows, 1),
                      layer=PIECE_LAYER, components=[
                          {"type": "MeshFilter", "_mesh": "Box"},
                          {"type": "MeshRenderer", "_materials": [lit(color, f"{name} Panel")]},
                          {"type": "BoxCollider"}, {"type": "Rigidbody", "_mass": 2.0}])
    return root["id"]
