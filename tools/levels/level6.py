#!/usr/bin/env python3
"""Level 6: a security camera.

A records office split by rows of filing cabinets. A camera on the east wall sweeps the
middle of the room: seen by it, the octopus brings the guards running to where it was
spotted. The way north runs along the west wall, out of the sweep, to the backs of the two
guards at their posts; the prison waits in the north-west corner. Run build.py to
regenerate.
"""
from cameras import place_camera, place_post_group
from collectables import place_loot_pack, place_pieces
from guards import SECURITY_GUARD_PREFAB, place_guard, place_roster
from level_objects import place_prison, place_room_trigger
from props import place_prop
from rig import Level
from rooms import FLOOR, WALL, Room, cabinet, cooler, plant

WEST_GUARD_AT = (-3.6, 6.0)
EAST_GUARD_AT = (2.6, 8.6)
PRISON_AT = (-3.8, 10.0)
# The camera hangs over the east wall's face, looking west across the middle of the room;
# its reach ends short of the west passage.
CAMERA_AT = (6.0, 0.5)
CAMERA_YAW = -90
# Where it sends the guards once it has lost the octopus: the middle aisle, or the open
# floor before the guards' posts.
MIDDLE_POSTS = [(0.4, -3.5), (0.4, 0.5)]
NORTH_POSTS = [(-0.6, 5.0), (1.8, 5.2)]


def build():
    level = Level("Level6", base=(0.0, -9.6), budget=18, room_width=12.8)
    room = Room(level, "Records Office", centre=(0, 0), size=(12, 22))
    room.floor(FLOOR)
    room.walls(WALL)
    level.camera_area(room)

    # Rows of cabinets, the octopus's cover on the way north along the west wall.
    for i, z in enumerate((-5.5, -1.5, 2.5)):
        cabinet(level, f"Cabinet Row {i + 1} West", (-1.8, z), size=(2.4, 1.0, 0.5))
        cabinet(level, f"Cabinet Row {i + 1} East", (2.6, z), size=(2.4, 1.0, 0.5))
    cooler(level, "Water Cooler", (5.4, -9.0))
    plant(level, "Plant South West", (-5.3, -10.3))
    plant(level, "Plant North East", (5.3, 10.3))

    roster = place_roster(level)
    west = place_guard(level, roster, SECURITY_GUARD_PREFAB, "West Guard", WEST_GUARD_AT, yaw=0)
    east = place_guard(level, roster, SECURITY_GUARD_PREFAB, "East Guard", EAST_GUARD_AT, yaw=90)
    # Room pointers start ahead of the octopus's home: they fire on the first crawl, once the
    # roster has woken the guards they point at.
    place_room_trigger(level, "Records Office", (0, 2.15), (11.6, 17.3), guards=(west, east))
    place_camera(level, roster, "Records Camera", CAMERA_AT, CAMERA_YAW, guards=(west, east))
    place_post_group(level, roster, "Middle Posts", MIDDLE_POSTS)
    place_post_group(level, roster, "North Posts", NORTH_POSTS)

    place_prop(level, "Records Chair", "Chair", (-4.6, 3.6), yaw=60)
    place_prop(level, "Records Printer", "Printer", (0.4, 7.4))
    place_pieces(level, "Tentacle Pieces", [(-4.8, -3.5), (-0.2, 4.4)])
    place_loot_pack(level, "Loot Pack", (5.0, 0.5), price=60)
    place_prison(level, "Prison", PRISON_AT, walk_to=(-2.0, 8.2))
    level.write()


if __name__ == "__main__":
    build()
