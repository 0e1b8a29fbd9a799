#!/usr/bin/env python3
"""A test scene (not a level) for comparing the two ways a cone is drawn: on the left a
guard cone built by the batched cone jobs, on the right the single test cone with edge
refinement, each facing the same pillar and wall end so their edges can be compared.

Writes assets/scenes/test/VisionTestCone.json. Run build.py to regenerate.
"""
from rig import Level
from rooms import CARPET, WALL, WALL_WARM, Room, wall
from scenefile import ref
from vision import CONE_HEIGHT, CONE_PREFAB, OBSTACLE_LAYER, add_cone_builder, cone_material

RANGE = 7.0
AROUND = 1.5
ANGLE = 90.0
RESOLUTION = 0.5

# Blue, so the test cone is never taken for a guard's green one.
TEST_CONE_MATERIAL = cone_material((0.25, 0.55, 1.0, 0.45), "FOW Test")


def _obstacles(level, name, x):
    """A pillar and the end of a wall ahead of a cone standing at (x, -4)."""
    level.box(f"{name} Pillar", (x + 0.6, 1.5, -1.0), (0.6, 3.0, 0.6), (0.7, 0.7, 0.72, 1))
    wall(level, f"{name} Wall", (x - 2.4, 1.5), (x - 0.3, 1.5), WALL_WARM)


def _test_cone(level, position, yaw):
    o = level.obj("Test Cone", position=(position[0], CONE_HEIGHT, position[1]), rotation=(0, yaw, 0))
    mesh = level.add_component(o, {"type": "MeshFilter"})
    level.add_component(o, {"type": "MeshRenderer", "_materials": [TEST_CONE_MATERIAL]})
    level.add_component(o, {"type": "FieldOfViewTest", "_FOWMeshFilter": ref(mesh), "_meshResolution": RESOLUTION,
                            "_edgeResolveIterations": 4, "_edgeDstThreshold": 0.5, "_rangeOfView": RANGE,
                            "_aroundAreaOfView": AROUND, "_angleOfView": ANGLE,
                            "_obstacleMask": 1 << OBSTACLE_LAYER})


def build():
    level = Level("test/VisionTestCone", base=(0.0, -8.5), budget=12, room_width=10.8)
    Room(level, "Room", centre=(0, 0), size=(10, 20)).walls(WALL)
    Room(level, "Floor", centre=(0, 0), size=(10, 20)).floor(CARPET)
    _obstacles(level, "Left", -2.5)
    _obstacles(level, "Right", 2.5)
    # Keeps the two cones apart, so each is seen whole; its end is one more edge for both.
    wall(level, "Divider", (0, -2.5), (0, 10), WALL_WARM)
    cones = level.obj("Cones")["id"]
    add_cone_builder(level, cones, range_of_view=RANGE, back_range=AROUND, angle=ANGLE, resolution=RESOLUTION)
    level.place(CONE_PREFAB, "Batched Cone", (-2.5, CONE_HEIGHT, -4.0), 0, parent=cones)
    _test_cone(level, (2.5, -4.0), 0)
    level.write()


if __name__ == "__main__":
    build()
