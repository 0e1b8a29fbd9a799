#!/usr/bin/env python3
"""A test scene (not a level) for the guards' sense of what is right behind them: a guard
at a post with its back to a thin partition, the octopus on the other side. The crawl of
tools/input/creep_behind_wall.jsonl goes straight up from the base and stops short of
the partition, about 1.4 m behind the guard's back: inside the back range (1.5 m),
which senses through walls; half-way there it is still out of it. The partition is
thin because the head is pushed back before it touches a wall, and a guard cannot stand
closer to one than its own radius: behind a full wall the two never come that close.

Writes assets/scenes/test/BackRange.json. Run build.py to regenerate.
"""
from guards import SECURITY_GUARD_PREFAB, place_guard, place_roster
from rig import Level
from rooms import CARPET, FLOOR_B, SEE_THROUGH, WALL, WALL_HEIGHT, WALL_WARM, Room

# The partition across the room and the guard's post just north of it, facing north.
PARTITION_Z = 0.0
PARTITION_THICKNESS = 0.12
GUARD_AT = (0.0, 0.45)
BASE = (0.0, -5.0)


def build():
    level = Level("test/BackRange", base=BASE, budget=20, room_width=10.8)
    outer = Room(level, "Room", centre=(0, 0), size=(10, 14))
    outer.walls(WALL)
    for room, floor in ((Room(level, "South", centre=(0, -3.5), size=(10, 7)), FLOOR_B),
                        (Room(level, "North", centre=(0, 3.5), size=(10, 7)), CARPET)):
        room.floor(floor)
        level.camera_area(room)
    level.box("Partition", (0, WALL_HEIGHT / 2, PARTITION_Z), (10, WALL_HEIGHT, PARTITION_THICKNESS), WALL_WARM,
              extra=SEE_THROUGH)
    roster = place_roster(level)
    place_guard(level, roster, SECURITY_GUARD_PREFAB, "Wall Guard", GUARD_AT, yaw=0)
    level.write()


if __name__ == "__main__":
    build()
