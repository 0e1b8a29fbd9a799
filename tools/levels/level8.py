#!/usr/bin/env python3
"""Level 8: loot and a longer route.

Three offices in a row, joined in a zigzag: the octopus starts by the south wall, the way
turns east into the middle office through a doorway on the east side, then west
into the north office through one on the west side, where the prison waits in the far
corner. The budget alone does not reach it: the pieces along the way, some a short detour
off it (reverse to fetch them), make up the difference, and loot packs wait in every
office. Run build.py to regenerate.
"""
from collectables import place_loot_pack, place_pieces
from guards import PATROL_GUARD_PREFAB, SECURITY_GUARD_PREFAB, place_guard, place_roster, place_route
from level_objects import place_prison, place_room_trigger
from props import place_prop
from rig import Level
from rooms import CARPET, FLOOR, FLOOR_B, WALL, WALL_WARM, Room, cooler, desk, plant, wall

SOUTH_DOORWAY = (4.6, 2.2)   # in the south office's north wall: x of its centre, width
NORTH_DOORWAY = (-4.6, 2.2)  # in the north office's south wall
MIDDLE_ROUTE = [(3.6, -1.5), (-3.6, -1.5), (-3.6, 1.5), (3.6, 1.5)]
PRISON_AT = (4.0, 10.8)


def build():
    level = Level("Level8", base=(0.0, -11.4), budget=18, room_width=12.8)
    outer = Room(level, "Offices", centre=(0, 0), size=(12, 26))
    outer.walls(WALL)
    rooms = [Room(level, "South Office", centre=(0, -8.5), size=(12, 9)),
             Room(level, "Middle Office", centre=(0, 0), size=(12, 8)),
             Room(level, "North Office", centre=(0, 8.5), size=(12, 9))]
    for room, floor in zip(rooms, (FLOOR_B, CARPET, FLOOR)):
        room.floor(floor)
        level.camera_area(room)
    wall(level, "South Wall", (-6, -4), (6, -4), WALL_WARM, gaps=[SOUTH_DOORWAY])
    wall(level, "North Wall", (-6, 4), (6, 4), WALL_WARM, gaps=[NORTH_DOORWAY])

    desk(level, "South Desk 1", (-3.2, -12.0), yaw=180)
    desk(level, "South Desk 2", (2.5, -7.0))
    desk(level, "North Desk 1", (-1.5, 7.0))
    desk(level, "North Desk 2", (2.0, 9.5), yaw=180)
    plant(level, "Plant South East", (5.3, -12.3))
    plant(level, "Plant North West", (-5.3, 12.3))
    cooler(level, "Water Cooler", (-5.4, -1.0))

    # One guard per office: a post in the south one facing the doorway's wall, a patrol
    # round the middle office, a post by the prison facing away from the way in.
    roster = place_roster(level)
    south = place_guard(level, roster, SECURITY_GUARD_PREFAB, "South Guard", (3.0, -5.5), yaw=0)
    route = place_route(level, roster, "Middle Route", MIDDLE_ROUTE)
    middle = place_guard(level, roster, PATROL_GUARD_PREFAB, "Middle Guard", MIDDLE_ROUTE[0], yaw=-90, route=route)
    north = place_guard(level, roster, SECURITY_GUARD_PREFAB, "North Guard", (1.5, 11.8), yaw=90)
    # Room pointers start ahead of the octopus's home: they fire on the first crawl, once the
    # roster has woken the guards they point at.
    place_room_trigger(level, "South Office", (0, -6.35), (11.6, 4.3), guards=(south,))
    place_room_trigger(level, "Middle Office", rooms[1].centre, (11.6, 7.6), guards=(middle,))
    place_room_trigger(level, "North Office", rooms[2].centre, (11.6, 8.6), guards=(north,))
    place_prop(level, "South Chair", "Chair", (1.0, -5.0), yaw=20)
    place_prop(level, "North Ficus", "Ficus", (-1.0, 11.8))

    # Pieces on the way and just off it; a loot pack in each office.
    place_pieces(level, "Tentacle Pieces", [(-5.0, -7.0), (5.0, -8.0), (2.0, -2.8), (-5.0, 2.8), (-4.8, 10.0)])
    place_loot_pack(level, "South Loot", (-5.0, -5.2), price=40)
    place_loot_pack(level, "Middle Loot", (5.0, 2.8), price=60)
    place_loot_pack(level, "North Loot", (-2.0, 12.0), price=80)
    place_prison(level, "Prison", PRISON_AT, walk_to=(2.6, 8.2))
    level.write()


if __name__ == "__main__":
    build()
