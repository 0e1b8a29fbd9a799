"""Level objects built from the renderer's primitives: the prison and the small octopus
it holds, sliding doors and floor buttons.

build_prefabs() writes them under assets/prefabs/level/; level scripts place them with
place_prison(), place_button_door() and place_room_trigger(). Sizes are chosen to read
from the game camera on a phone: the prison is a bright cage as wide as two guards, the
button a glowing disc with a bobbing marker over it.
"""
import math

from pointers import BUTTON_YELLOW, PRISONER_GREEN, add_pointer
from scenefile import ObjectList, comp_id, lit, ref

PRISON_PREFAB = "prefabs/level/Prison.json"
SMALL_OCTOPUS_PREFAB = "prefabs/level/SmallOctopus.json"
DOOR_PREFAB = "prefabs/level/Door.json"
AUTOMATIC_DOOR_PREFAB = "prefabs/level/AutomaticDoor.json"
DOOR_BUTTON_PREFAB = "prefabs/level/DoorButton.json"

OBSTACLE_LAYER = 6
# The leaves of automatic doors: solid, but left out of the navigation mesh (it bakes
# layers 0, 6 and 16), so guards' paths run through the closed doorway and the door opens
# as they come near. Guards' and cameras' sight stops at them (vision.SIGHT_BLOCKING_LAYERS).
AUTOMATIC_LEAF_LAYER = 7
LOOSE_PIECES_LAYER = 18
PRISON_LAYER = 28
ROOM_TRIGGER_LAYER = 2  # trigger volumes only the head's collector looks for
# Trigger volumes that tell the head's own trigger (on the tentacle's layer) a tip: the
# closed door's and the locked prison's. Not on ROOM_TRIGGER_LAYER, which meets nothing
# but the collector.
TIP_ZONE_LAYER = 3
GUARD_LAYERS = (1 << 21) | (1 << 22)

SKIN_COUNT = 5  # skins in the shipped skins asset, each with its card picture

BAR = (0.95, 0.78, 0.25, 1)
PRISON_BASE = (0.30, 0.32, 0.38, 1)
SMALL_PINK = (0.96, 0.58, 0.72, 1)
DOOR_LEAF = (0.36, 0.58, 0.78, 1)
DOOR_FRAME = (0.25, 0.28, 0.34, 1)
BUTTON_RED = (0.92, 0.22, 0.24, 1)
BUTTON_PRESSED = (0.35, 0.80, 0.40, 1)
MARKER = (1.0, 0.86, 0.20, 1)

# Easing curves by their number in the engine's Ease enumeration.
EASE_LINEAR = 1
EASE_IN_OUT_SINE = 4

PRISON_RADIUS = 0.95
BAR_COUNT = 10
BAR_HEIGHT = 1.3
TIP_MARGIN = 0.5  # beyond the reach of the feeler ahead of the octopus's head


def _drawn(p, name, parent, mesh, position, scale, color, rotation=(0, 0, 0), layer=0, extra=()):
    return p.obj(name, parent, position, rotation, scale, layer=layer, components=[
        {"type": "MeshFilter", "_mesh": mesh}, {"type": "MeshRenderer", "_materials": [lit(color, name)]}, *extra])


# --- Prison ----------------------------------------------------------------------------

def _prison():
    """The cage: a base, a ring of bars and a roof drawn as one model, and the same bars
    again as loose pieces that fly apart when it breaks. The root's box is the attack
    trigger (switched on once the guards are dead); the blocker is a solid box inside."""
    p = ObjectList()
    root = p.obj("Prison", oid="prison", layer=PRISON_LAYER, components=[
        {"type": "BoxCollider", "id": "trigger", "_isTrigger": True,
         "_size": [2 * PRISON_RADIUS + 0.5, 1.6, 2 * PRISON_RADIUS + 0.5], "_center": [0, 0.8, 0]}])
    p.obj("Obstacle", "prison", (0, BAR_HEIGHT / 2, 0), layer=OBSTACLE_LAYER, components=[
        {"type": "BoxCollider", "id": "obstacle", "_size": [2 * PRISON_RADIUS, BAR_HEIGHT + 0.3, 2 * PRISON_RADIUS]}])
    # The locked prison's tip: the head is turned back before it touches the blocker, so
    # the zone that shows the tip reaches TIP_MARGIN beyond it.
    tip_size = 2 * (PRISON_RADIUS + TIP_MARGIN)
    p.obj("Tip Zone", "prison", (0, BAR_HEIGHT / 2, 0), layer=TIP_ZONE_LAYER, components=[
        {"type": "BoxCollider", "_isTrigger": True, "_size": [tip_size, BAR_HEIGHT + 0.3, tip_size]},
        {"type": "PrisonObstacle", "_tipCooldown": 3}])
    mesh = p.obj("Prison Mesh", "prison", oid="mesh")
    _drawn(p, "Base", "mesh", "Cylinder", (0, 0.05, 0), (2 * PRISON_RADIUS + 0.3, 0.05, 2 * PRISON_RADIUS + 0.3),
           PRISON_BASE)
    # An open roof, a rim and a cross, so the game camera looking down sees the prisoner.
    rim = 2 * math.pi * PRISON_RADIUS / BAR_COUNT + 0.05
    for i in range(BAR_COUNT):
        a = 2 * math.pi * (i + 0.5) / BAR_COUNT
        _drawn(p, f"Rim {i + 1}", "mesh", "Box", (math.sin(a) * PRISON_RADIUS, BAR_HEIGHT + 0.08,
                                                  math.cos(a) * PRISON_RADIUS), (rim, 0.1, 0.12), BAR,
               rotation=(0, math.degrees(a), 0))
    for yaw in (45, -45):
        _drawn(p, f"Roof Bar {yaw}", "mesh", "Box", (0, BAR_HEIGHT + 0.08, 0), (2 * PRISON_RADIUS, 0.08, 0.08), BAR,
               rotation=(0, yaw, 0))
    bodies = []
    for i in range(BAR_COUNT):
        a = 2 * math.pi * i / BAR_COUNT
        at = (math.sin(a) * PRISON_RADIUS, BAR_HEIGHT / 2 + 0.05, math.cos(a) * PRISON_RADIUS)
        _drawn(p, f"Bar {i + 1}", "mesh", "Cylinder", at, (0.09, BAR_HEIGHT / 2, 0.09), BAR)
        piece = _drawn(p, f"Loose Bar {i + 1}", "prison", "Cylinder", at, (0.09, BAR_HEIGHT / 2, 0.09), BAR,
                       layer=LOOSE_PIECES_LAYER, extra=[
                           {"type": "CapsuleCollider", "_radius": 0.5, "_height": 2},
                           {"type": "Rigidbody", "id": f"bar{i}", "_mass": 1.0, "_isKinematic": True,
                            "_useGravity": False}])
        bodies.append(ref(f"bar{i}"))
    p.add_component(root, {"type": "OctopusPrison", "_trigger": ref("trigger"), "_obstacle": ref("obstacle"),
                           "_bodies": bodies, "_prisonMesh": ref(mesh["id"]),
                           "_zeroScaleBodiesDelay": {"Min": 0.8, "Max": 1.6}, "_zeroScaleBodiesDuration": 0.4,
                           "_destroyBodiesVelocity": 4.0})
    return p


def _small_octopus():
    """The prisoner: a pink head with big eyes, a frown or a smile, two tentacles at its
    sides (the arms the cheering clip lifts) and a skirt of short ones."""
    p = ObjectList()
    root = p.obj("Small Octopus", oid="small")
    p.obj("Body", "small", (0, 0.5, 0), oid="body")
    head = _drawn(p, "Head", "body", "Sphere", (0, 0, 0), (0.8, 0.72, 0.8), SMALL_PINK)
    for side, name in ((-1, "Left"), (1, "Right")):
        _drawn(p, f"{name} Eye", "body", "Sphere", (side * 0.16, 0.1, 0.33), (0.22, 0.26, 0.12), (1, 1, 1, 1))
        _drawn(p, f"{name} Pupil", "body", "Sphere", (side * 0.16, 0.08, 0.39), (0.1, 0.13, 0.06),
               (0.05, 0.05, 0.1, 1))
    # Mouths from two short bars each: a frown while locked, a smile once free.
    sad = p.obj("Sad Smile", "body", (0, -0.14, 0.36), oid="sad")
    happy = p.obj("Happy Smile", "body", (0, -0.14, 0.36), oid="happy")
    for face, tilt in (("sad", -1), ("happy", 1)):
        for side in (-1, 1):
            _drawn(p, f"Mouth {side}", face, "Box", (side * 0.07, 0, 0), (0.16, 0.045, 0.03), (0.35, 0.05, 0.12, 1),
                   rotation=(0, 0, side * tilt * 30))
    # Arms hang from the shoulders; the cheering clip swings them up over the head.
    for side, name in ((-1, "LeftArm"), (1, "RightArm")):
        arm = p.obj(name, "small", (side * 0.46, 0.5, 0))
        _drawn(p, f"{name} Tentacle", arm["id"], "Capsule", (0, -0.22, 0), (0.14, 0.18, 0.14), SMALL_PINK)
    for i in range(5):
        a = 2 * math.pi * (i + 0.5) / 5
        _drawn(p, f"Leg {i + 1}", "small", "Capsule", (math.sin(a) * 0.2, 0.1, math.cos(a) * 0.2),
               (0.12, 0.12, 0.12), SMALL_PINK, rotation=(math.cos(a) * 35, 0, -math.sin(a) * 35))
    animator = p.add_component(root, {"type": "Animator", "_controller": {
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
                   {"name": "Happy", "clip": "Happy"}],
        "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Is Moving", "mode": 0}]},
                        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Is Moving", "mode": 1}]},
                        {"from": "Any", "to": "Happy", "conditions": [{"parameter": "Do Happy", "mode": 0}]}]}})
    p.add_component(root, {"type": "SmallOctopusSkinController", "id": "skin",
                           "_renderer": ref(comp_id(head, "MeshRenderer")), "_sadSmile": ref(sad["id"]),
                           "_happySmile": ref(happy["id"])})
    # The pointer shows the prisoner in the player's skin: the skins' card pictures.
    pointer = add_pointer(p, "small", "Pointer", "octopus", PRISONER_GREEN,
                          skin_sprites=[f"Skin{i + 1} Card" for i in range(SKIN_COUNT)])
    p.add_component(root, {"type": "SmallOctopus", "_animator": ref(animator), "_arrow": ref(pointer),
                           "_movePointDuration": 1.0})
    return p


def place_prison(level, name, position, walk_to, yaw=180.0):
    """The prison at floor point `position` (x, z) with the small octopus inside, who
    walks out to floor point `walk_to` on the win. Returns the prison's instance id."""
    x, z = position
    point = level.obj(f"{name} Move Point", position=(walk_to[0], 0, walk_to[1]))
    prison = level.place(PRISON_PREFAB, name, (x, 0, z), yaw)
    level.place(SMALL_OCTOPUS_PREFAB, "Small Octopus", (x, 0, z), yaw,
                overrides={"": {"SmallOctopus": {"_movePoint": ref(point["id"])}}})
    return prison


# --- Doors and buttons -----------------------------------------------------------------

def _door(width=1.8, leaf_layer=OBSTACLE_LAYER):
    """A double door across a doorway `width` wide along its local X: two leaves meeting
    in the middle that slide into the wall and a dark frame over them."""
    p = ObjectList()
    root = p.obj("Door", oid="door")
    leaf = (width / 2, 1.1, 0.18)
    left = p.box("Left Door", (-width / 4, leaf[1] / 2, 0), leaf, DOOR_LEAF, parent="door", layer=leaf_layer)
    right = p.box("Right Door", (width / 4, leaf[1] / 2, 0), leaf, DOOR_LEAF, parent="door", layer=leaf_layer)
    p.box("Lintel", (0, 1.25, 0), (width + 0.4, 0.15, 0.42), DOOR_FRAME, parent="door", solid=False)
    p.add_component(root, {"type": "Door", "id": "doorComponent", "_leftDoor": ref(left["id"]),
                           "_rightDoor": ref(right["id"]), "_openBias": width / 2 - 0.05, "_closeOpenDuration": 0.5})
    return p


def _particles(p, name, parent, color, rate, lifetime, size, speed, active=True, play=True, looping=True,
               bursts=None):
    system = {"type": "ParticleSystem", "_looping": looping, "_playOnAwake": play, "_duration": 1.0,
              "_startLifetimeMin": lifetime[0], "_startLifetimeMax": lifetime[1], "_startSpeedMin": speed[0],
              "_startSpeedMax": speed[1], "_startSizeMin": size[0], "_startSizeMax": size[1],
              "_startColor": list(color), "_colorStart": list(color), "_colorEnd": [color[0], color[1], color[2], 0],
              "_rateOverTime": rate, "_spreadAngle": 25, "_maxParticles": 64}
    if bursts:
        system["_bursts"] = bursts
    return p.obj(name, parent, (0, 0.1, 0), rotation=(-90, 0, 0), active=active, components=[system])


def _door_button():
    """A floor button: a red cap on a dark plinth with a rising glow, a ring of sparks
    while it is the goal and a bobbing marker above; it turns green once pressed."""
    p = ObjectList()
    root = p.obj("Door Button", oid="button", components=[
        {"type": "BoxCollider", "_isTrigger": True, "_size": [1.0, 0.5, 1.0], "_center": [0, 0.25, 0]}])
    _drawn(p, "Plinth", "button", "Cylinder", (0, 0.04, 0), (1.0, 0.04, 1.0), DOOR_FRAME)
    cap = _drawn(p, "Cap", "button", "Cylinder", (0, 0.12, 0), (0.7, 0.06, 0.7), BUTTON_RED)
    glow = _particles(p, "Active Effect", "button", (1.0, 0.45, 0.4, 0.8), 10, (0.6, 0.9), (0.12, 0.2), (0.6, 1.0))
    ring = _particles(p, "Circle Particle", "button", (1.0, 0.9, 0.3, 0.9), 24, (0.5, 0.7), (0.1, 0.16),
                      (1.5, 1.8))
    burst = _particles(p, "Press Effect", "button", (0.4, 1.0, 0.5, 1.0), 0, (0.5, 0.8), (0.15, 0.25), (2.0, 3.0),
                       active=False, looping=False, bursts=[{"time": 0, "count": 24}])
    tip = p.obj("Arrow Tip", "button", (0, 1.1, 0), oid="tip")
    _drawn(p, "Marker", "tip", "Cylinder", (0, 0.35, 0), (0.22, 0.3, 0.22), MARKER)
    _drawn(p, "Marker Point", "tip", "Box", (0, -0.05, 0), (0.42, 0.42, 0.12), MARKER, rotation=(0, 0, 45))
    p.add_component(tip, {"type": "ArrowTip", "id": "arrowTip", "_bias": [0, 0.35, 0], "_moveEase": EASE_IN_OUT_SINE,
                          "_rotateEase": EASE_LINEAR, "_moveDuration": 1.2, "_rotateDuration": 1.6})
    pointer = add_pointer(p, "button", "Pointer", "hand", BUTTON_YELLOW)
    p.add_component(root, {"type": "DoorButton", "id": "doorButton", "_buttonTransform": ref(cap["id"]),
                           "_arrow": ref(pointer),
                           "_renderer": ref(comp_id(cap, "MeshRenderer")),
                           "_pressedMaterial": lit(BUTTON_PRESSED, "Button Pressed"),
                           "_pressEffect": ref(comp_id(burst, "ParticleSystem")),
                           "_activeEffect": ref(comp_id(glow, "ParticleSystem")),
                           "_circleParticle": ref(comp_id(ring, "ParticleSystem")), "_arrowTip": ref("arrowTip"),
                           "_pressingDeapth": -0.07, "_activeOnStart": False})
    return p


def place_button_door(level, name, door_at, yaw, button_at, active_on_start=False):
    """A door in the doorway at floor point `door_at` (its leaves across local X, turned
    by `yaw`) and the floor button at `button_at` that opens it. Returns (door, button)
    instance ids."""
    door = level.place(DOOR_PREFAB, name, (door_at[0], 0, door_at[1]), yaw)
    # The hint trigger stands across the closed doorway, a little deeper than the leaves.
    hint = level.obj(f"{name} Hint Trigger", parent=door, position=(0, 0.5, 0), layer=TIP_ZONE_LAYER, components=[
        {"type": "BoxCollider", "_isTrigger": True, "_size": [1.8, 1.0, 0.9]},
        {"type": "ClosedDoorHandler", "_handleDelay": 2}])
    button = level.place(DOOR_BUTTON_PREFAB, f"{name} Button", (button_at[0], 0, button_at[1]), overrides={
        "": {"DoorButton": {"_door": ref(f"{door}/doorComponent"),
                            "_closedDoorHandlers": [ref(comp_id(hint, "ClosedDoorHandler"))],
                            "_activeOnStart": active_on_start}}})
    return door, button


def place_automatic_door(level, name, door_at, yaw, radius=1.6):
    """A door 2.4 m wide that opens while a guard or the octopus's head is within `radius`
    of floor point `door_at` (its leaves across local X, turned by `yaw`). Returns its
    instance id."""
    door = level.place(AUTOMATIC_DOOR_PREFAB, name, (door_at[0], 0, door_at[1]), yaw)
    zone = level.obj(f"{name} Zone", position=(door_at[0], 0.5, door_at[1]), layer=ROOM_TRIGGER_LAYER, components=[
        {"type": "SphereCollider", "id": level.new_id(), "_isTrigger": True, "_radius": radius}])
    level.add_component(zone, {"type": "DoorOpenTrigger", "_door": ref(f"{door}/doorComponent"),
                               "_trigger": ref(comp_id(zone, "SphereCollider")),
                               "_layerMask": GUARD_LAYERS | (1 << 30)})
    return door


def place_room_trigger(level, name, centre, size, guards=(), button=None, tutorial=False):
    """A room's entry trigger over floor rectangle `centre` (x, z), `size` (x, z): the
    guards' instance ids it points at, the button instance it makes the goal."""
    fields = {"type": "ArrowActivator", "_enemies": [ref(f"{g}/enemy") for g in guards],
              "_isTutorialRoom": tutorial}
    if button is not None:
        fields["_doorButton"] = ref(f"{button}/doorButton")
    level.obj(f"{name} Entry Trigger", position=(centre[0], 0.6, centre[1]), scale=(size[0], 1.2, size[1]),
              layer=ROOM_TRIGGER_LAYER, components=[{"type": "BoxCollider", "_isTrigger": True}, fields])


def build_prefabs():
    _prison().write(PRISON_PREFAB)
    _small_octopus().write(SMALL_OCTOPUS_PREFAB)
    _door().write(DOOR_PREFAB)
    _door(width=2.4, leaf_layer=AUTOMATIC_LEAF_LAYER).write(AUTOMATIC_DOOR_PREFAB)
    _door_button().write(DOOR_BUTTON_PREFAB)
