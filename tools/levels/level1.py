#!/usr/bin/env python3
"""Writes assets/scenes/Level1.json: the first playable room.

A walled office room with a partition, a loose crate and the octopus: its base, the
head with its mover, detector and cross-section, the generated tentacle with body
segments and suckers, the length budget, the follow camera and the touch panel.
Run from anywhere: python3 tools/levels/level1.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "assets", "scenes", "Level1.json")

objects = []
_next_id = [1000]


def new_id():
    _next_id[0] += 1
    return _next_id[0]


def obj(name, parent=None, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), layer=0, tag="Untagged",
        active=True, components=(), oid=None):
    o = {"id": oid if oid is not None else new_id(), "name": name, "parent": parent, "active": active,
         "layer": layer, "tag": tag, "position": list(position), "rotation": list(rotation), "scale": list(scale),
         "components": []}
    for c in components:
        c = dict(c)
        c.setdefault("id", new_id())
        o["components"].append(c)
    objects.append(o)
    return o


def comp_id(o, type_name):
    return next(c["id"] for c in o["components"] if c["type"] == type_name)


def ref(i):
    return {"ref": i}


def lit(color, name):
    return {"shader": "Lit", "color": list(color), "name": name}


def box(name, position, size, color, layer=0, parent=None, extra=()):
    return obj(name, parent, position, scale=size, layer=layer, components=[
        {"type": "MeshFilter", "_mesh": "Box"},
        {"type": "MeshRenderer", "_materials": [lit(color, name)]},
        {"type": "BoxCollider"},
        *extra])


# --- Level services -------------------------------------------------------------------
level = obj("Level", oid=1, components=[
    {"type": "LevelController", "id": 2},
    {"type": "StartAndAwakeQueue", "id": 3},
    {"type": "GameSettings", "id": 4, "_onLevelMeneger": False, "_settings": "settings/GameSettings.json"},
    {"type": "ProgressSimulator", "id": 5, "_gameSettings": ref(4), "StartMoneyCount": 50},
    {"type": "LateUpdateNotifier", "id": 6},
])
obj("Trash Collector", oid=10, components=[{"type": "TrashCollector", "id": 11}])
obj("Dark Panel", oid=12, components=[{"type": "DarkPanelStandIn", "id": 13, "_showDuration": 0.5}])
obj("Directional Light", oid=16, rotation=(50, -30, 0), components=[{"type": "Light", "id": 17, "_type": 0, "_intensity": 1}])

# --- The room ---------------------------------------------------------------------------
FLOOR = (0.82, 0.80, 0.76, 1)
WALL = (0.55, 0.62, 0.72, 1)
box("Floor", (0, -0.1, 0), (12, 0.2, 20), FLOOR, layer=0)
for name, pos, size in [("Wall North", (0, 0.6, 10.2), (12.8, 1.2, 0.4)),
                        ("Wall South", (0, 0.6, -10.2), (12.8, 1.2, 0.4)),
                        ("Wall East", (6.2, 0.6, 0), (0.4, 1.2, 20)),
                        ("Wall West", (-6.2, 0.6, 0), (0.4, 1.2, 20)),
                        ("Partition", (-2.0, 0.6, 1.5), (8.0, 1.2, 0.3))]:
    box(name, pos, size, WALL, layer=6)
box("Loose Crate", (3.2, 0.45, -3.5), (0.9, 0.9, 0.9), (0.72, 0.52, 0.3, 1), layer=6,
    extra=[{"type": "Rigidbody", "_mass": 4}])
obj("Desk", position=(-3.5, 0.4, 5.5), scale=(2.0, 0.8, 1.0), layer=6, components=[
    {"type": "MeshFilter", "_mesh": "Box"}, {"type": "MeshRenderer", "_materials": [lit((0.45, 0.35, 0.3, 1), "Desk")]},
    {"type": "BoxCollider"}])
# Office clutter in the first view: a bin and a water cooler seen through a glass screen.
obj("Waste Bin", position=(-2.4, 0.35, -3.7), scale=(0.6, 0.35, 0.6), layer=6, components=[
    {"type": "MeshFilter", "_mesh": "Cylinder"}, {"type": "MeshRenderer", "_materials": [lit((0.35, 0.55, 0.45, 1), "Bin")]},
    {"type": "CapsuleCollider"}])
obj("Water Cooler", position=(-3.3, 0.6, -2.4), scale=(0.5, 0.6, 0.5), layer=6, components=[
    {"type": "MeshFilter", "_mesh": "Capsule"}, {"type": "MeshRenderer", "_materials": [lit((0.55, 0.75, 0.95, 1), "Cooler")]},
    {"type": "CapsuleCollider"}])
obj("Glass Pane", position=(-2.3, 0.6, -4.6), rotation=(0, 15, 0), scale=(2.5, 1.2, 0.1), components=[
    {"type": "MeshFilter", "_mesh": "Box"},
    {"type": "MeshRenderer", "_materials": [{"shader": "Transparent", "color": [0.6, 0.85, 1.0, 0.35], "name": "Glass"}]}])

# --- The octopus ---------------------------------------------------------------------------
RING_POINTS = 10
RADIUS_BASE = 0.32
RADIUS_HEAD = 0.26
BASE = (0.0, 0.0, -8.0)
HEAD_Y = 0.3
PINK = (0.93, 0.45, 0.62, 1)

octopus = obj("Octopus", position=BASE)
base = obj("Base", octopus["id"], (0, 0.18, -0.2), scale=(0.9, 0.36, 0.9), components=[
    {"type": "MeshFilter", "_mesh": "Sphere"}, {"type": "MeshRenderer", "_materials": [lit(PINK, "Octopus Base")]}])


def ring(parent, radius, centre_y, name):
    # The strip does not join a ring's last point to its first, so the ring ends with a
    # copy of its first point: the tube closes all the way round.
    ids = []
    for i in range(RING_POINTS + 1):
        a = 2 * math.pi * i / RING_POINTS
        p = obj(f"{name} {i}", parent, (math.sin(a) * radius, centre_y + math.cos(a) * radius, 0),
                components=[{"type": "FormPoint"}])
        ids.append(comp_id(p, "FormPoint"))
    return ids


start_holder = obj("Start Points", octopus["id"], (0, 0, 0))
start_points = ring(start_holder["id"], RADIUS_BASE, HEAD_Y, "Start")

head = obj("Head", octopus["id"], (0, HEAD_Y, 0.6), layer=0)
end_points = ring(head["id"], RADIUS_HEAD, 0, "End")
segment_point = obj("Segment Point", head["id"], (0, 0, -0.35))
body = obj("Body", head["id"], (0, 0.02, 0.05), scale=(0.62, 0.56, 0.72), components=[
    {"type": "MeshFilter", "_mesh": "Sphere"}, {"type": "MeshRenderer", "_materials": [lit(PINK, "Octopus Head")]}])
for side in (-1, 1):
    obj("Eye", body["id"], (side * 0.28, 0.22, 0.36), scale=(0.22, 0.26, 0.16), components=[
        {"type": "MeshFilter", "_mesh": "Sphere"}, {"type": "MeshRenderer", "_materials": [lit((1, 1, 1, 1), "Eye")]}])
    obj("Pupil", body["id"], (side * 0.29, 0.23, 0.44), scale=(0.1, 0.13, 0.06), components=[
        {"type": "MeshFilter", "_mesh": "Sphere"}, {"type": "MeshRenderer", "_materials": [lit((0.05, 0.05, 0.1, 1), "Pupil")]}])
detector = obj("Segment Detector", head["id"], (0, 0, 0.45), layer=0, components=[
    {"type": "SphereCollider", "_isTrigger": True, "_radius": 0.22},
    {"type": "PlayerDetector",
     "_idleScalePosition": {"Position": [0, 0, 0.45], "Scale": [1, 1, 1]},
     "_moveScalePosition": {"Position": [0, 0, 0.5], "Scale": [1, 1, 1]}}])
raycaster_origin = obj("Ray Origin", head["id"], (0, 0, 0.3))

tentacle = obj("Tentacle", components=[
    {"type": "MeshFilter"},
    {"type": "MeshRenderer", "_materials": [lit(PINK, "Tentacle")]},
])
segment_template = obj("Body Segment", active=False, layer=31, components=[
    {"type": "FormMeshSegment"}, {"type": "SphereCollider", "_isTrigger": True, "_radius": 0.2}])
sucker = obj("Sucker", active=False, components=[{"type": "DynamicSegment"}])
sucker_visual = obj("Sucker Visual", sucker["id"], (0, 0.27, 0), scale=(0.16, 0.06, 0.16), components=[
    {"type": "MeshFilter", "_mesh": "Sphere"}, {"type": "MeshRenderer", "_materials": [lit((1.0, 0.78, 0.84, 1), "Sucker")]}])
for c in sucker["components"]:
    if c["type"] == "DynamicSegment":
        c["_pipkas"] = [ref(comp_id(sucker_visual, "MeshRenderer"))]

form_generator = {"type": "FormGenerator", "id": new_id(),
                  "_meshFilter": ref(comp_id(tentacle, "MeshFilter")),
                  "_meshRenderer": ref(comp_id(tentacle, "MeshRenderer")),
                  "_formStartPoints": [ref(i) for i in start_points],
                  "_formEndPoints": [ref(i) for i in end_points],
                  "_smoothFactor": 0.3, "_segmentTransform": ref(segment_point["id"]), "_distancePoint": 0,
                  "_flip": False}
tentacle["components"].append(form_generator)

segment_creator = {"type": "SegmentCreator", "id": new_id(), "_segmentTemplate": ref(comp_id(segment_template, "FormMeshSegment")),
                   "_formGenerator": ref(form_generator["id"]), "_endTransform": ref(segment_point["id"])}
raycaster = {"type": "ToEnemyRaycaster", "id": new_id(), "_fromPoint": ref(raycaster_origin["id"]),
             "_detectLayer": (1 << 21) | (1 << 22) | (1 << 28), "_detectVisibleLayer": (1 << 6) | (1 << 21) | (1 << 22),
             "_maxDistance": 8}
animator = {"type": "Animator", "id": new_id(), "_controller": {
    "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Crawl", "clip": "Crawl"}],
    "transitions": [{"from": "Idle", "to": "Crawl", "conditions": [{"parameter": "Is Moving", "mode": 0}]},
                    {"from": "Crawl", "to": "Idle", "conditions": [{"parameter": "Is Moving", "mode": 1}]}]}}
mover = {"type": "CharacterController", "id": new_id(), "_radius": 0.24, "_height": 0.5, "_stepOffset": 0.1,
         "_skinWidth": 0.02}
movment = {"type": "Movment", "id": new_id(),
           "_moveSpeed": 2.2, "_rotateSpeed": 200, "_onSegmentRotateSpeed": 150, "_onSegmentMoveSpeed": 1.8,
           "_formGenerators": [ref(form_generator["id"])], "_characterController": ref(mover["id"]),
           "_animator": ref(animator["id"]), "_mesh": ref(body["id"]), "_segmentCreator": ref(segment_creator["id"]),
           "_segmentDetector": ref(comp_id(detector, "PlayerDetector")), "_toEnemyRaycaster": ref(raycaster["id"]),
           "_slimeMove": False, "_topY": 0.62, "_updateType": 1, "_moveBackOnceLenth": 1.5, "_backMoveSpeed": 2,
           "_onceBackMoveSpeed": 2}
head["components"] += [mover, animator, segment_creator, raycaster, movment]

octopus["components"] += [
    {"type": "LenthController", "id": new_id(), "_startMaxLenth": 16},
    {"type": "DynamicSegmentMover", "id": new_id(), "_dynamicSegment": ref(comp_id(sucker, "DynamicSegment")),
     "_segmentCreator": ref(segment_creator["id"]), "_movment": ref(movment["id"]),
     "_creationFrequency": 1.0, "_createSegmentFrequency": 0.6},
]

# --- Camera and touch panel ------------------------------------------------------------------
obj("Main Camera", oid=14, position=(0, 11, -14.5), rotation=(58, 0, 0), components=[
    {"type": "Camera", "id": 15, "_fieldOfView": 55, "_backgroundColor": [0.18, 0.2, 0.26, 1]},
    {"type": "HeadFollowCamera", "_offset": [0, 10.5, -6.0], "_smoothTime": 0.3}])
canvas = obj("Canvas", components=[{"type": "Canvas", "_referenceResolution": [1080, 1920]}, {"type": "RectTransform"}])
canvas["components"].append({"type": "AdaptiveScreen", "_canvas": ref(comp_id(canvas, "Canvas"))})
obj("Input Panel", canvas["id"], components=[
    {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
    {"type": "Image", "_color": [0, 0, 0, 0], "_raycastTarget": True},
    {"type": "InputPanel", "_sensetivity": 1}])
# The floating stick: hidden until a finger goes down, it never takes the touch itself.
stick = obj("Joystick", canvas["id"], components=[{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0]}])
stick_ring = obj("Ring", stick["id"], components=[
    {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_sizeDelta": [260, 260]},
    {"type": "Image", "_sprite": "ring", "_color": [1, 1, 1, 0.55], "_raycastTarget": False}])
stick_knob = obj("Knob", stick["id"], components=[
    {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_sizeDelta": [110, 110]},
    {"type": "Image", "_sprite": "circle", "_color": [1, 1, 1, 0.8], "_raycastTarget": False}])
stick["components"].append({"type": "Joystick", "_outer": ref(stick_ring["id"]), "_inner": ref(stick_knob["id"]),
                            "_innerBias": 25})

with open(OUT, "w") as f:
    json.dump({"objects": objects}, f, indent=1)
    f.write("\n")
print("wrote", os.path.relpath(OUT, ROOT), len(objects), "objects")
