#!/usr/bin/env python3
"""Level 9: destructibles.

A glass-walled office. A wall across the middle has an open doorway far to the west and,
in its middle, a pane of glass: a chair or a printer thrown at the pane shatters it and
opens the short way north, straight to the back of the guard standing beyond it. Glass
screens also stand by the guards in both halves: a body or a prop flung at a guard
shatters what it strikes on the way. Run build.py to regenerate.
"""
from collectables import place_loot_pack, place_pieces
from guards import PATROL_GUARD_PREFAB, SECURITY_GUARD_PREFAB, SHOTGUN, place_guard, place_roster, place_route
from level_objects import place_prison, place_room_trigger
from props import place_destructible_partition, place_prop
from rig import Level
from rooms import CARPET, FLOOR_B, WALL, WALL_WARM, Room, cabinet, desk, plant, wall

GLASS = (0.55, 0.78, 0.86, 1)
SCREEN = (0.55, 0.78, 0.72, 1)
CROSS_WALL_Z = 1.0
WEST_DOORWAY = (-4.8, 2.0)
PANE = (1.5, 3.0)  # x of the glass pane's centre in the cross wall, its width
SOUTH_ROUTE = [(-3.8, -4.0), (-3.8, -1.2), (3.8, -1.2), (3.8, -4.0)]
PRISON_AT = (-3.8, 9.0)


def build():
    level = Level("Level9", base=(0.0, -9.6), budget=16, room_width=12.8)
    outer = Room(level, "Glass Office", centre=(0, 0), size=(12, 22))
    outer.walls(WALL)
    south = Room(level, "South Office", centre=(0, -5.0), size=(12, 12))
    north = Room(level, "North Office", centre=(0, 6.0), size=(12, 10))
    for room, floor in ((south, FLOOR_B), (north, CARPET)):
        room.floor(floor)
        level.camera_area(room)
    # The cross wall: an open doorway in the west, the pane of glass in the middle.
    wall(level, "Cross Wall", (-6, CROSS_WALL_Z), (6, CROSS_WALL_Z), WALL_WARM, gaps=[WEST_DOORWAY, PANE])
    place_destructible_partition(level, "Glass Pane", (PANE[0], CROSS_WALL_Z), (PANE[1], 1.2, 0.12), GLASS,
                                 grid=(4, 2))

    desk(level, "South Desk", (-2.0, -8.0))
    cabinet(level, "South Cabinet", (5.5, -8.0), size=(0.5, 1.0, 1.8))
    desk(level, "North Desk", (-3.2, 4.2), yaw=90)
    plant(level, "Plant South West", (-5.3, -10.3))
    plant(level, "Plant North East", (5.3, 10.3))

    roster = place_roster(level)
    route = place_route(level, roster, "South Route", SOUTH_ROUTE)
    walker = place_guard(level, roster, PATROL_GUARD_PREFAB, "South Guard", SOUTH_ROUTE[0], yaw=0, route=route)
    pane_guard = place_guard(level, roster, SECURITY_GUARD_PREFAB, "Pane Guard", (1.5, 4.0), yaw=0)
    keeper = place_guard(level, roster, SECURITY_GUARD_PREFAB, "Prison Guard", (-1.4, 9.4), yaw=-90, weapon=SHOTGUN)
    # Room pointers start ahead of the octopus's home: they fire on the first crawl, once the
    # roster has woken the guards they point at.
    place_room_trigger(level, "South Office", (0, -3.35), (11.6, 6.3), guards=(walker,))
    place_room_trigger(level, "North Office", north.centre, (11.6, 9.6), guards=(pane_guard, keeper))

    # Glass screens beside the guards' ways, to shatter in passing.
    place_destructible_partition(level, "South Screen", (0.0, -3.0), (2.4, 1.3, 0.08), SCREEN)
    place_destructible_partition(level, "North Screen", (2.8, 7.6), (2.4, 1.3, 0.08), SCREEN, yaw=90)

    # Throwables for the pane, near the start; more by the north guards.
    place_prop(level, "Start Chair", "Chair", (1.6, -6.6), yaw=20)
    place_prop(level, "Start Printer", "Printer", (3.4, -6.2), yaw=-30)
    place_prop(level, "North Water Cooler", "WaterCooler", (-0.6, 5.8))

    place_pieces(level, "Tentacle Pieces", [(-4.6, -7.4), (-5.0, 3.0)])
    place_loot_pack(level, "Loot Pack", (5.0, 3.0), price=70)
    place_prison(level, "Prison", PRISON_AT, walk_to=(-2.0, 6.8))
    level.write()


if __name__ == "__main__":
    build()
