#!/usr/bin/env python3
"""A test scene (not a level) for looking at the prison and see-through walls: a room
without guards, so the prison is open from the start, behind a partition with a doorway
the head crawls through (the partition fades while it hides the head).

Writes assets/scenes/test/PrisonRoom.json. Run build.py to regenerate.
"""
from level_objects import place_button_door, place_prison
from rig import Level
from rooms import CARPET, SEE_THROUGH, WALL, WALL_WARM, Room


def build():
    level = Level("test/PrisonRoom", base=(0.0, -7.5), budget=30, room_width=10.8)
    room = Room(level, "Room", centre=(0, 0), size=(10, 18))
    room.floor(CARPET)
    room.walls(WALL)
    level.camera_area(room)
    # A partition taller than the office walls, so the head just behind it is hidden.
    for name, x0, x1 in (("Partition West", -5.0, -0.8), ("Partition East", 0.8, 5.0)):
        level.box(name, ((x0 + x1) / 2, 1.1, -3.5), (x1 - x0, 2.2, 0.4), WALL_WARM, extra=SEE_THROUGH)
    place_button_door(level, "Side Door", (-3.4, 5.0), 0, (3.0, -5.5), active_on_start=True)
    place_prison(level, "Prison", (0, 1.5), walk_to=(2.2, 0.2))
    level.write()


if __name__ == "__main__":
    build()
