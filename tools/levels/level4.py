#!/usr/bin/env python3
"""Level 4: throw a guard at a guard.

A long storeroom office. Two guards stand in line in the middle of it, both facing north,
their backs to the octopus: grabbing the near one from behind and throwing him straight
ahead strikes the far one. A partition with a doorway on its east end closes off the north
end, where a third guard stands at the prison with his back to the doorway. Run build.py
to regenerate.
"""
from collectables import place_loot_pack, place_pieces
from guards import SECURITY_GUARD_PREFAB, place_guard, place_roster
from level_objects import place_prison, place_room_trigger
from rig import Level
from rooms import FLOOR_B, WALL, WALL_WARM, Room, cabinet, cooler, desk, plant, wall

NEAR_GUARD_AT = (0.0, -2.5)
FAR_GUARD_AT = (0.0, 3.2)
PRISON_GUARD_AT = (0.6, 8.4)
PRISON_AT = (-3.3, 8.3)


def build():
    level = Level("Level4", base=(0.0, -8.6), budget=18, room_width=10.8)
    room = Room(level, "Storeroom", centre=(0, 0), size=(10, 20))
    room.floor(FLOOR_B)
    room.walls(WALL)
    level.camera_area(room)
    # The north end behind a partition; its doorway on the east side.
    wall(level, "Partition", (-5, 6.0), (5, 6.0), WALL_WARM, gaps=[(3.4, 2.4)])

    # Desks along the side walls, leaving the middle clear between the two guards.
    desk(level, "Desk West", (-3.7, -0.5), yaw=90)
    desk(level, "Desk East", (3.7, -1.0), yaw=-90)
    cabinet(level, "Cabinet West", (-4.5, 2.5), size=(0.5, 1.0, 1.8))
    cooler(level, "Water Cooler", (4.4, 4.8))
    plant(level, "Plant South East", (4.3, -9.3))
    plant(level, "Plant North East", (4.3, 9.3))

    # The pair in line and the prison's keeper, all with their backs to the octopus's way.
    roster = place_roster(level)
    near = place_guard(level, roster, SECURITY_GUARD_PREFAB, "Near Guard", NEAR_GUARD_AT, yaw=0)
    far = place_guard(level, roster, SECURITY_GUARD_PREFAB, "Far Guard", FAR_GUARD_AT, yaw=0)
    keeper = place_guard(level, roster, SECURITY_GUARD_PREFAB, "Prison Guard", PRISON_GUARD_AT, yaw=-90)
    # Room pointers start ahead of the octopus's home: they fire on the first crawl, once the
    # roster has woken the guards they point at.
    place_room_trigger(level, "Storeroom", (0, 0.15), (9.6, 11.3), guards=(near, far, keeper))

    place_pieces(level, "Tentacle Pieces", [(-3.6, -7.0), (3.6, 2.2)])
    place_loot_pack(level, "Loot Pack", (-4.0, 4.6))
    place_prison(level, "Prison", PRISON_AT, walk_to=(-1.5, 7.6))
    level.write()


if __name__ == "__main__":
    build()
