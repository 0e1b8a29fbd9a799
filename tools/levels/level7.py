#!/usr/bin/env python3
"""Level 7: shotgun guards and patrols that cross.

A hall with four pillars. Two shotgun guards walk routes that cross in its middle, one up
and down, one from side to side; the pillars give cover while waiting for their backs. A
third shotgun guard keeps a post by the prison in the north-west corner, facing the west
wall. Shotgun blasts fan out: staying out of the cones matters more than ever. Run
build.py to regenerate.
"""
from collectables import place_loot_pack, place_pieces
from guards import PATROL_GUARD_PREFAB, SECURITY_GUARD_PREFAB, SHOTGUN, place_guard, place_roster, place_route
from level_objects import place_prison, place_room_trigger
from props import place_prop
from rig import Level
from rooms import FLOOR, WALL, WALL_WARM, Room, cabinet, plant

# Up and down the middle, and across it; both loops pass the hall's centre (0, 2).
NORTH_SOUTH_ROUTE = [(0.0, -3.5), (0.0, 7.5)]
EAST_WEST_ROUTE = [(-4.6, 2.0), (4.6, 2.0)]
PILLARS = [(-2.6, -1.0), (2.6, -1.0), (-2.6, 5.0), (2.6, 5.0)]
POST_AT = (-4.6, 7.8)
PRISON_AT = (-3.6, 10.2)


def build():
    level = Level("Level7", base=(0.0, -10.2), budget=20, room_width=12.8)
    room = Room(level, "Hall", centre=(0, 0), size=(12, 24))
    room.floor(FLOOR)
    room.walls(WALL)
    level.camera_area(room)
    for i, (x, z) in enumerate(PILLARS):
        level.box(f"Pillar {i + 1}", (x, 0.6, z), (1.0, 1.2, 1.0), WALL_WARM)
    cabinet(level, "Cabinet East", (5.5, 8.0), size=(0.5, 1.0, 1.8))
    cabinet(level, "Cabinet South", (-3.5, -11.5))
    plant(level, "Plant South East", (5.3, -11.3))
    plant(level, "Plant North East", (5.3, 11.3))

    roster = place_roster(level)
    north_south = place_route(level, roster, "North South Route", NORTH_SOUTH_ROUTE)
    east_west = place_route(level, roster, "East West Route", EAST_WEST_ROUTE)
    walker = place_guard(level, roster, PATROL_GUARD_PREFAB, "Aisle Guard", NORTH_SOUTH_ROUTE[0], yaw=0,
                         weapon=SHOTGUN, route=north_south)
    crosser = place_guard(level, roster, PATROL_GUARD_PREFAB, "Cross Guard", EAST_WEST_ROUTE[1], yaw=-90,
                          weapon=SHOTGUN, route=east_west)
    keeper = place_guard(level, roster, SECURITY_GUARD_PREFAB, "Corner Guard", POST_AT, yaw=-90, weapon=SHOTGUN)
    # Room pointers start ahead of the octopus's home: they fire on the first crawl, once the
    # roster has woken the guards they point at.
    place_room_trigger(level, "Hall", (0, 2.4), (11.6, 18.8), guards=(walker, crosser, keeper))

    # Props behind the pillars, for a throw from cover.
    place_prop(level, "Pillar Chair", "Chair", (-3.6, -2.2), yaw=40)
    place_prop(level, "Pillar Printer", "Printer", (3.6, -2.2), yaw=-40)
    place_prop(level, "North Bamboo", "Bamboo", (-3.6, 6.2))

    place_pieces(level, "Tentacle Pieces", [(-4.8, -6.5), (4.8, -6.0), (1.6, 9.5)])
    place_loot_pack(level, "Loot Pack", (4.6, 8.8), price=60)
    place_prison(level, "Prison", PRISON_AT, walk_to=(-1.6, 9.0))
    level.write()


if __name__ == "__main__":
    build()
