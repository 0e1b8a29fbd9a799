#!/usr/bin/env python3
"""Level 5: props as weapons.

An open office. The hall guard in the middle faces the octopus's way: he cannot be reached
from behind, but a chair and a printer wait just outside his cone, near the start, to be
grabbed and thrown at him from afar. Beyond him two guards face the side walls, each with a
prop by his post; the prison stands against the north wall. Run build.py to regenerate.
"""
from collectables import place_loot_pack, place_pieces
from guards import SECURITY_GUARD_PREFAB, SHOTGUN, place_guard, place_roster
from level_objects import place_prison, place_room_trigger
from props import place_prop
from rig import Level
from rooms import CARPET, WALL, Room, cabinet, desk, plant

HALL_GUARD_AT = (0.0, 0.6)
WEST_GUARD_AT = (-4.2, 6.6)
EAST_GUARD_AT = (4.2, 5.4)
PRISON_AT = (0.0, 9.6)


def build():
    level = Level("Level5", base=(0.0, -10.0), budget=20, room_width=12.8)
    room = Room(level, "Open Office", centre=(0, 0), size=(12, 22))
    room.floor(CARPET)
    room.walls(WALL)
    level.camera_area(room)

    # Desk rows on both sides of the hall, clear of the middle aisle.
    for i, z in enumerate((-4.0, -1.0)):
        desk(level, f"Desk West {i + 1}", (-4.0, z))
        desk(level, f"Desk East {i + 1}", (4.0, z))
    cabinet(level, "Cabinet North West", (-3.6, 10.6))
    cabinet(level, "Cabinet North East", (3.6, 10.6))
    plant(level, "Plant South West", (-5.3, -10.3))
    plant(level, "Plant South East", (5.3, -10.3))

    # The hall guard looks down the aisle toward the start; the others face the side walls.
    roster = place_roster(level)
    hall = place_guard(level, roster, SECURITY_GUARD_PREFAB, "Hall Guard", HALL_GUARD_AT, yaw=180)
    west = place_guard(level, roster, SECURITY_GUARD_PREFAB, "West Guard", WEST_GUARD_AT, yaw=-90, weapon=SHOTGUN)
    east = place_guard(level, roster, SECURITY_GUARD_PREFAB, "East Guard", EAST_GUARD_AT, yaw=90)
    # Room pointers start ahead of the octopus's home: they fire on the first crawl, once the
    # roster has woken the guards they point at.
    place_room_trigger(level, "Open Office", (0, 2.0), (11.6, 17.6), guards=(hall, west, east))

    # Within reach of the start, outside the hall guard's cone: the first throws.
    place_prop(level, "Start Chair", "Chair", (1.3, -7.0), yaw=200)
    place_prop(level, "Start Printer", "Printer", (2.8, -8.6), yaw=160)
    # By the two side guards.
    place_prop(level, "West Water Cooler", "WaterCooler", (-2.0, 7.6))
    place_prop(level, "East Ficus", "Ficus", (2.2, 4.2))
    place_prop(level, "North Safe", "Safe", (1.8, 9.8))

    place_pieces(level, "Tentacle Pieces", [(-1.8, -2.6), (5.0, 1.6)])
    place_loot_pack(level, "Loot Pack", (-5.0, 2.0))
    place_prison(level, "Prison", PRISON_AT, walk_to=(0.0, 7.6))
    level.write()


if __name__ == "__main__":
    build()
