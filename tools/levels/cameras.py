"""Security cameras and the guard-post groups they send guards to, in the level files.

build_prefabs() writes assets/prefabs/vision/SecurityCamera.json: a camera on a bracket
over a wall, its head sweeping from side to side (VideocameraRotator), a light ray from
the lens to its cone on the floor, the cone itself (drawn by the roster's cone builder,
cut by walls) with a trigger volume over it that only the octopus's collector touches,
and a status light on the housing that shows the alert level: green, yellow, red.

The camera's state machine sits on its root:
    calm sweep --seen--> attention tracking --0.5 s seen--> alarm tracking (sends guards)
    alarm tracking --1.5 s lost--> attention sweep --3 s--> calm sweep
    attention tracking --1.5 s lost--> attention sweep; the attention sweep --seen--> attention tracking
While in alarm the camera sends its guards to the octopus about every 0.2 s, and once it
has lost it, to a random post of the group nearest to the octopus.

A level places cameras with place_camera, below its roster (the roster switches the state
machines on), and the groups with place_post_group.
"""
import math

from scenefile import ObjectList, ref
import vision
from vision import CONE_HEIGHT, SIGHT_BLOCKING_LAYERS, cone_material

CAMERA_PREFAB = "prefabs/vision/SecurityCamera.json"

CONE_VOLUME_LAYER = 24  # trigger volumes over camera cones
CALM, ATTENTION, ALARM = 0, 1, 2  # FOVMaterial
CAMERA_AI = 2  # AIType

# The head hangs this high and this far out from the wall's face.
HEAD_HEIGHT = 1.6
HEAD_OUT = 0.6
WALL_HALF = 0.2  # half a wall's thickness: the bracket's post stands on the wall's middle
TILT = 28  # degrees the housing's nose points down
LENS_AHEAD = 0.62  # the lens's distance in front of the head's pivot

RANGE = 6.0
ANGLE = 50.0
SWEEP = 70.0  # degrees either side of the mount
VOLUME_HEIGHT = 1.3

# A camera's cone is cool blue while it sweeps calm, so it never reads as a guard's green;
# attention and alarm share the guards' yellow and red.
CAMERA_CALM = (0.35, 0.72, 1.0, 0.38)
RAY_ALPHA = 0.22

# Dark against the light office floors, seen from above; the lens glints.
HOUSING = (0.20, 0.22, 0.26, 1)
HOOD = (0.30, 0.32, 0.37, 1)
DARK = (0.06, 0.06, 0.07, 1)
GLASS = (0.45, 0.85, 1.0, 1)
BRACKET = (0.42, 0.44, 0.48, 1)


def _materials(alpha_scale=1.0, prefix="Camera Cone"):
    def scaled(color, name):
        return cone_material((*color[:3], color[3] * alpha_scale), f"{prefix} {name}")
    return scaled(CAMERA_CALM, "Calm"), scaled(vision.ATTENTION, "Attention"), scaled(vision.ALARM, "Alarm")


CONE_CALM, CONE_ATTENTION, CONE_ALARM = _materials()
RAY_CALM, RAY_ATTENTION, RAY_ALARM = _materials(RAY_ALPHA / CAMERA_CALM[3], "Camera Ray")


def volume(range_of_view, angle, steps=8):
    """The trigger volume over a cone: a wedge from the apex out to `range_of_view`, `angle`
    degrees wide, VOLUME_HEIGHT tall. Returns the MeshCollider's (vertices, triangles)."""
    arc = [math.radians(-angle / 2 + angle * i / steps) for i in range(steps + 1)]
    vertices = [[0, 0, 0], [0, VOLUME_HEIGHT, 0]]
    for a in arc:
        x, z = round(math.sin(a) * range_of_view, 4), round(math.cos(a) * range_of_view, 4)
        vertices += [[x, 0, z], [x, VOLUME_HEIGHT, z]]
    triangles = []
    for i in range(steps):
        lo, hi = 2 + 2 * i, 4 + 2 * i
        triangles += [0, hi, lo, 1, lo + 1, hi + 1, lo, hi, hi + 1, lo, hi + 1, lo + 1]
    return vertices, triangles


def _visual(p, name, parent, mesh, position, scale, material, rotation=(0, 0, 0), active=True, oid=None,
            renderer_id=None):
    """A drawn primitive; `material` is a colour (opaque, lit) or a material record."""
    if not isinstance(material, dict):
        material = {"shader": "Lit", "color": list(material), "name": name}
    renderer = {"type": "MeshRenderer", "_materials": [material]}
    if renderer_id:
        renderer["id"] = renderer_id
    return p.obj(name, parent, position, rotation, scale, active=active, oid=oid,
                 components=[{"type": "MeshFilter", "_mesh": mesh}, renderer])


def _body(p):
    """The bracket over the wall and the turning head with its housing, lens and status
    lights. The housing tilts its nose down towards the cone."""
    _visual(p, "Bracket Post", "camera", "Box", (0, 1.42, -WALL_HALF), (0.16, 0.44, 0.16), BRACKET)
    _visual(p, "Bracket Arm", "camera", "Box", (0, 1.62, (HEAD_OUT - WALL_HALF) / 2), (0.12, 0.1, HEAD_OUT + WALL_HALF),
            BRACKET)
    p.obj("Head", "camera", (0, HEAD_HEIGHT, HEAD_OUT), oid="head")
    p.obj("Housing Pivot", "head", rotation=(TILT, 0, 0), oid="pivot")
    _visual(p, "Housing", "pivot", "Box", (0, 0, 0.16), (0.48, 0.4, 0.9), HOUSING)
    _visual(p, "Sun Hood", "pivot", "Box", (0, 0.22, 0.24), (0.56, 0.05, 1.02), HOOD)
    _visual(p, "Lens Ring", "pivot", "Cylinder", (0, 0, LENS_AHEAD - 0.02), (0.34, 0.05, 0.34), DARK, rotation=(90, 0, 0))
    _visual(p, "Lens", "pivot", "Sphere", (0, 0, LENS_AHEAD), (0.24, 0.24, 0.1),
            {"shader": "Unlit", "color": list(GLASS), "name": "Lens"})
    # The status light on the housing's back: one lamp per alert level, shown by the
    # state machine's display.
    for name, oid, color, active in (("Calm Light", "calmLight", (0.2, 0.95, 0.35, 1), True),
                                     ("Attention Light", "attentionLight", (1.0, 0.82, 0.1, 1), False),
                                     ("Alarm Light", "alarmLight", (1.0, 0.12, 0.08, 1), False)):
        _visual(p, name, "pivot", "Sphere", (0, 0.28, -0.14), (0.2, 0.2, 0.2),
                {"shader": "Unlit", "color": list(color), "name": name}, active=active, oid=oid)


def _cone(p):
    """The cone on the floor below the head, the light ray from the lens down to it and
    the trigger volume over it."""
    floor = CONE_HEIGHT - HEAD_HEIGHT
    # From the lens down to the middle of the cone: a flat translucent strip.
    tilt = math.radians(TILT)
    lens = (-math.sin(tilt) * LENS_AHEAD, math.cos(tilt) * LENS_AHEAD)  # (y, z) in the head's space
    aim = (floor, RANGE * 0.45)
    drop, ahead = lens[0] - aim[0], aim[1] - lens[1]
    _visual(p, "View Ray", "head", "Box", (0, (lens[0] + aim[0]) / 2, (lens[1] + aim[1]) / 2),
            (0.3, 0.02, math.hypot(drop, ahead)), RAY_CALM, rotation=(math.degrees(math.atan2(drop, ahead)), 0, 0),
            renderer_id="rayRenderer")
    cone = p.obj("Camera Cone", "head", (0, floor, 0), oid="cone", components=[
        {"type": "MeshFilter", "id": "coneMesh"},
        {"type": "MeshRenderer", "id": "coneRenderer", "_materials": [CONE_CALM]},
        {"type": "VideocameraFieldOfView", "id": "fov", "_renderer": ref("coneRenderer"), "_meshFilter": ref("coneMesh"),
         "_obstacleMask": SIGHT_BLOCKING_LAYERS, "_calmFOVMaterial": CONE_CALM, "_attentionFOVMaterial": CONE_ATTENTION,
         "_alarmFOVMaterial": CONE_ALARM, "_viewRayRenderer": ref("rayRenderer"),
         "_videocameraCalmMaterial": RAY_CALM, "_videocameraAttentionMaterial": RAY_ATTENTION,
         "_videocameraAlarmMaterial": RAY_ALARM, "_rangeOfView": RANGE, "_angleOfView": ANGLE}])
    vertices, triangles = volume(RANGE, ANGLE)
    p.obj("Cone Volume", cone["id"], layer=CONE_VOLUME_LAYER, components=[
        {"type": "MeshCollider", "_vertices": vertices, "_triangles": triangles, "_convex": True, "_isTrigger": True},
        {"type": "TargetCollisionDetecter", "_fov": ref("fov")}])


def _ai(p, root):
    """The state machine and its states on the camera's root."""
    for component in [
        {"type": "AIStatesDisplay", "id": "display", "_idle": ref("calmLight"), "_attention": ref("attentionLight"),
         "_alarm": ref("alarmLight")},
        {"type": "VideocameraObservationState", "id": "sweep", "_appropriateFOVMaterial": CALM,
         "_nextAggressiveState": ref("track"), "_nextCalmState": None, "_rotator": ref("rotator"), "_rotationCurve": 4},
        {"type": "VideocameraTrackingState", "id": "track", "_appropriateFOVMaterial": ATTENTION,
         "_nextAggressiveState": ref("alarm"), "_nextCalmState": ref("calming"), "_rotator": ref("rotator")},
        {"type": "VideocameraTrackingState", "id": "alarm", "_appropriateFOVMaterial": ALARM,
         "_nextAggressiveState": None, "_nextCalmState": ref("calming"), "_rotator": ref("rotator"),
         "_sendSecurityWhenSee": True, "_securityHandler": ref("security")},
        {"type": "VideocameraObservationState", "id": "calming", "_appropriateFOVMaterial": ATTENTION,
         "_nextAggressiveState": ref("track"), "_nextCalmState": ref("sweep"), "_rotator": ref("rotator"),
         "_rotationCurve": 4, "_calmingDuration": 3},
        {"type": "AIStatesManager", "id": "states", "_aIType": CAMERA_AI, "_startState": ref("sweep"),
         "_fieldOfView": ref("fov"), "_statesDisplay": ref("display")},
    ]:
        p.add_component(root, component)


def _camera_prefab():
    p = ObjectList()
    root = p.obj("Security Camera", oid="camera", components=[
        {"type": "VideocameraRotator", "id": "rotator", "_videocamera": ref("head"), "_angleClamp": SWEEP},
        {"type": "VideocameraSecurityHandler", "id": "security", "_enemies": [], "_videocameraFieldOfView": ref("fov")}])
    _body(p)
    _cone(p)
    _ai(p, root)
    return p


def build_prefabs():
    _camera_prefab().write(CAMERA_PREFAB)


def place_camera(level, roster, name, position, yaw, guards=(), range_of_view=RANGE, angle=ANGLE, sweep=SWEEP):
    """A security camera on the wall whose room-side face runs through floor point
    `position` (x, z), looking into the room along `yaw` degrees (0: +z) and sweeping
    `sweep` degrees either side. It sends the guards `guards` (ids place_guard returned).
    Place it below the roster `roster`. Returns its instance id."""
    vertices, triangles = volume(range_of_view, angle)
    overrides = {
        "": {"VideocameraSecurityHandler": {"_enemies": [ref(f"{g}/enemy") for g in guards]},
             "VideocameraRotator": {"_angleClamp": sweep}},
        "Head/Camera Cone": {"VideocameraFieldOfView": {"_rangeOfView": range_of_view, "_angleOfView": angle}},
        "Head/Camera Cone/Cone Volume": {"MeshCollider": {"_vertices": vertices, "_triangles": triangles}},
    }
    return level.place(CAMERA_PREFAB, name, (position[0], 0, position[1]), yaw, parent=roster, overrides=overrides)


def place_post_group(level, parent, name, points):
    """A group of guard posts (floor points (x, z)) that cameras send guards to: the group
    nearest to where a camera lost the octopus. Returns the group's object id."""
    group = level.obj(name, parent)
    posts = [level.obj(f"{name} Post {i + 1}", group["id"], (x, 0, z))["id"] for i, (x, z) in enumerate(points)]
    level.add_component(group, {"type": "SecurityPointsGroup", "_points": [ref(post) for post in posts]})
    return group["id"]
