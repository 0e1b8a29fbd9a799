#!/usr/bin/env python3
"""A test scene (not a level) for looking at vision cones: a room with a partition wall,
a pillar and desks, and three cones, one per alert level, cut by them.

Writes assets/scenes/test/VisionCones.json. Run build.py to regenerate.
"""
from rig import Level
from rooms import CARPET, WALL, WALL_WARM, Room, desk, wall
from vision import ALARM_MATERIAL, ATTENTION_MATERIAL, CONE_PREFAB, CONE_HEIGHT, add_cone_builder


def _cone(level, parent, name, position, yaw, material=None):
    overrides = {"": {"MeshRenderer": {"_materials": [material]}}} if material else None
    level.place(CONE_PREFAB, name, (position[0], CONE_HEIGHT, position[1]), yaw, parent=parent, overrides=overrides)


def build():
    level = Level("test/VisionCones", base=(0.0, -8.5), budget=12, room_width=10.8)
    Room(level, "Room", centre=(0, 0), size=(10, 20)).walls(WALL)
    Room(level, "Floor", centre=(0, 0), size=(10, 20)).floor(CARPET)
    wall(level, "Partition", (-5, 2), (1.5, 2), WALL_WARM)
    level.box("Pillar", (2.5, 1.5, -2.0), (0.6, 3.0, 0.6), (0.7, 0.7, 0.72, 1))
    desk(level, "Desk", (-2.8, -4.5))
    cones = level.obj("Cones")["id"]
    add_cone_builder(level, cones, range_of_view=7.0)
    _cone(level, cones, "Calm Cone", (-3.5, 5.0), 150)
    _cone(level, cones, "Attention Cone", (0.5, -1.0), 0, ATTENTION_MATERIAL)
    _cone(level, cones, "Alarm Cone", (3.5, -6.5), -20, ALARM_MATERIAL)
    level.write()


if __name__ == "__main__":
    build()
