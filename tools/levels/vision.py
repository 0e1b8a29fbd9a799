"""The guards' vision cones in the level files.

build_prefabs() writes assets/prefabs/vision/GuardCone.json: a flat cone node with its
mesh holder, a translucent renderer and the guard's field of view (sight blocked by the
obstacle layer and shut automatic doors, one material per alert level). A guard prefab
places it under the node its head turns (place_cone); a level adds one cone builder to an
object above all its guards (add_cone_builder), usually the roster.
"""
from level_objects import AUTOMATIC_LEAF_LAYER
from scenefile import ObjectList, ref

CONE_PREFAB = "prefabs/vision/GuardCone.json"
OBSTACLE_LAYER = 6
# The leaves of automatic doors stand on a layer of their own, left out of the navigation
# mesh; shut, they hide what is behind them as any wall does, and open they have slid out
# of the doorway.
SIGHT_BLOCKING_LAYERS = (1 << OBSTACLE_LAYER) | (1 << AUTOMATIC_LEAF_LAYER)

# Translucent fans on the floor: green while calm, yellow when attentive, red in alarm;
# strong enough to read on the light office floors.
CALM = (0.30, 0.90, 0.40, 0.40)
ATTENTION = (1.0, 0.82, 0.10, 0.45)
ALARM = (1.0, 0.14, 0.10, 0.50)

# A few centimetres above the floor's top, so the fan never fights the floor for depth.
CONE_HEIGHT = 0.04


def cone_material(color, name):
    return {"shader": "UnlitTransparent", "color": list(color), "name": name}


CALM_MATERIAL = cone_material(CALM, "FOV Calm")
ATTENTION_MATERIAL = cone_material(ATTENTION, "FOV Attention")
ALARM_MATERIAL = cone_material(ALARM, "FOV Alarm")


def _cone_prefab():
    p = ObjectList()
    p.obj("Vision Cone", oid="cone", components=[
        {"type": "MeshFilter", "id": "mesh"},
        {"type": "MeshRenderer", "id": "renderer", "_materials": [CALM_MATERIAL]},
        {"type": "CharacterFieldOfView", "id": "fov", "_renderer": ref("renderer"), "_meshFilter": ref("mesh"),
         "_obstacleMask": SIGHT_BLOCKING_LAYERS, "_calmFOVMaterial": CALM_MATERIAL,
         "_attentionFOVMaterial": ATTENTION_MATERIAL, "_alarmFOVMaterial": ALARM_MATERIAL},
    ])
    return p


def build_prefabs():
    _cone_prefab().write(CONE_PREFAB)


def place_cone(p, parent, parent_height=0.0, name="Vision Cone", overrides=None):
    """A cone under object `parent` of list `p`, whose node stands `parent_height` metres
    above the guard's feet: the cone itself lies just above the floor. Returns its id."""
    return p.place(CONE_PREFAB, name, (0, CONE_HEIGHT - parent_height, 0), parent=parent, overrides=overrides)


def add_cone_builder(objects, host, range_of_view=7.0, back_range=1.5, angle=90.0, resolution=0.5):
    """Puts the level's cone builder on object `host` (an id of `objects`), which must be
    above every guard whose cone it draws."""
    o = next(o for o in objects.objects if o["id"] == host)
    objects.add_component(o, {"type": "FieldOfViewDrawersManager", "_meshResolution": resolution,
                              "_rangeOfView": range_of_view, "_backRangeOfView": back_range, "_angleOfView": angle})
