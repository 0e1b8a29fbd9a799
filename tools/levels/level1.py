#!/usr/bin/env python3
"""Level 1: one walled office room with a partition, a loose crate and a little clutter.

The first room a player sees: the octopus sits at the south wall facing north, the
partition makes the first turn, the crate can be pushed. The room is the tutorial room of
the tentacle pieces: once the head has crawled into it, the tip label asks the player to
collect pieces until the first one has raised the length budget. The prison waits at the
north wall, a lone guard beside it facing the east wall. Run build.py to regenerate.
"""
from collectables import place_loot_pack, place_pieces
from guards import SECURITY_GUARD_PREFAB, place_guard, place_roster
from level_objects import place_prison, place_room_trigger
from rig import Level
from rooms import FLOOR, WALL, Room, glass


def build():
    level = Level("Level1", base=(0.0, -8.0), budget=16, room_width=10.8)
    room = Room(level, "Office", centre=(0, 0), size=(10, 20))
    room.floor(FLOOR)
    room.walls(WALL)
    level.camera_area(room)
    level.box("Partition", (-2.0, 0.6, 1.5), (6.0, 1.2, 0.3), WALL)
    level.box("Loose Crate", (3.2, 0.45, -3.5), (0.9, 0.9, 0.9), (0.72, 0.52, 0.3, 1),
              extra=[{"type": "Rigidbody", "_mass": 4}])
    level.box("Desk", (-3.0, 0.4, 5.5), (2.0, 0.8, 1.0), (0.45, 0.35, 0.3, 1))
    # Office clutter in the first view: a bin and a water cooler seen through a glass screen.
    level.shape("Waste Bin", "Cylinder", (-2.4, 0.35, -3.7), (0.6, 0.35, 0.6), (0.35, 0.55, 0.45, 1))
    level.shape("Water Cooler", "Capsule", (-3.3, 0.6, -2.4), (0.5, 0.6, 0.5), (0.55, 0.75, 0.95, 1))
    glass(level, "Glass Pane", (-2.3, 0.6, -4.6), (2.5, 1.2, 0.1), yaw=15)
    # Pieces that raise the length budget: one straight ahead of the start, two behind
    # the partition.
    place_pieces(level, "Tentacle Pieces", [(0.0, -4.5), (-3.5, 4.0), (-3.0, 7.5)])
    # Money beside the crate.
    place_loot_pack(level, "Loot Pack", (3.6, -1.5))
    # The tutorial room starts a little ahead of the octopus's home, so the tip comes with
    # the first crawl rather than over the menu.
    place_room_trigger(level, "Office", (0, 2.0), (9.6, 16.0), tutorial=True)
    # The goal, at the far end: the prison, and one guard by the east wall facing it, easy
    # to take from behind.
    roster = place_roster(level)
    place_guard(level, roster, SECURITY_GUARD_PREFAB, "Lone Guard", (3.4, 8.4), yaw=90)
    place_prison(level, "Prison", (-0.8, 8.8), walk_to=(0.0, 6.4))
    level.write()


if __name__ == "__main__":
    build()
