#!/usr/bin/env python3
"""Level 10: the head office, using all of it.

Three floors of one office, joined by a door and a doorway. In the south office a patrol
walks between the desks, a guard keeps the door, and the door to the middle office opens
only once the floor button by the west wall is pressed. The middle office is the hall of
crossing shotgun patrols, watched by a camera, with pillars and a glass screen to throw
through; the north office, through a doorway on its west side, holds the prison, guarded
by a shotgun guard at a post. Pieces, props and loot lie along the way. Run build.py to regenerate.
"""
from cameras import place_camera, place_post_group
from collectables import place_loot_pack, place_pieces
from guards import PATROL_GUARD_PREFAB, SECURITY_GUARD_PREFAB, SHOTGUN, place_guard, place_roster, place_route
from level_objects import place_button_door, place_prison, place_room_trigger
from props import place_destructible_partition, place_prop
from rig import Level
from rooms import CARPET, FLOOR, FLOOR_B, WALL, WALL_WARM, Room, cabinet, cooler, desk, plant, wall

SOUTH_WALL_Z = -4.0
NORTH_WALL_Z = 5.0
DOOR_AT = (3.6, SOUTH_WALL_Z)
NORTH_DOORWAY = (-4.6, 2.0)
BUTTON_AT = (-4.8, -9.0)
SOUTH_ROUTE = [(-1.6, -10.2), (-1.6, -6.0), (1.8, -6.0), (1.8, -10.2)]
CROSS_ROUTE = [(-4.6, 0.5), (4.6, 0.5)]
AISLE_ROUTE = [(0.0, -2.6), (0.0, 3.6)]
PILLARS = [(-2.6, 2.6), (2.6, -1.6)]
PRISON_AT = (3.8, 11.8)
# A camera over the middle office's west wall sweeps the hall towards the door from the
# south; it calls the hall's two patrols, to the octopus or to the nearest posts.
CAMERA_AT = (-6.0, -1.4)
CAMERA_YAW = 70
HALL_POSTS = [(-1.0, -2.6), (1.2, -2.8)]
NORTH_DOORWAY_POSTS = [(-3.6, 3.4), (-1.8, 3.6)]


def build():
    level = Level("Level10", base=(0.0, -12.6), budget=22, room_width=12.8)
    outer = Room(level, "Head Office", centre=(0, 0), size=(12, 28))
    outer.walls(WALL)
    rooms = [Room(level, "South Office", centre=(0, -9.0), size=(12, 10)),
             Room(level, "Middle Office", centre=(0, 0.5), size=(12, 9)),
             Room(level, "North Office", centre=(0, 9.5), size=(12, 9))]
    for room, floor in zip(rooms, (FLOOR_B, FLOOR, CARPET)):
        room.floor(floor)
        level.camera_area(room)
    wall(level, "South Wall", (-6, SOUTH_WALL_Z), (6, SOUTH_WALL_Z), WALL_WARM, gaps=[(DOOR_AT[0], 1.8)])
    wall(level, "North Wall", (-6, NORTH_WALL_Z), (6, NORTH_WALL_Z), WALL_WARM, gaps=[NORTH_DOORWAY])

    # South office: desks either side of the patrol's loop.
    desk(level, "South Desk West", (-4.0, -11.0), yaw=90)
    desk(level, "South Desk East", (4.2, -10.0), yaw=-90)
    cooler(level, "Water Cooler", (5.4, -6.0))
    # Middle office: pillars to hide behind and a glass screen.
    for i, (x, z) in enumerate(PILLARS):
        level.box(f"Pillar {i + 1}", (x, 0.6, z), (1.0, 1.2, 1.0), WALL_WARM)
    place_destructible_partition(level, "Middle Screen", (3.0, 2.8), (2.4, 1.3, 0.08), (0.55, 0.78, 0.72, 1))
    # North office.
    desk(level, "North Desk", (-1.0, 9.0))
    cabinet(level, "North Cabinet", (-3.0, 13.6))
    plant(level, "Plant North West", (-5.3, 13.3))

    roster = place_roster(level)
    south_route = place_route(level, roster, "South Route", SOUTH_ROUTE)
    cross_route = place_route(level, roster, "Cross Route", CROSS_ROUTE)
    aisle_route = place_route(level, roster, "Aisle Route", AISLE_ROUTE)
    walker = place_guard(level, roster, PATROL_GUARD_PREFAB, "South Patrol", SOUTH_ROUTE[1], yaw=180,
                         route=south_route)
    doorman = place_guard(level, roster, SECURITY_GUARD_PREFAB, "Door Guard", (3.6, -5.6), yaw=0)
    crosser = place_guard(level, roster, PATROL_GUARD_PREFAB, "Cross Guard", CROSS_ROUTE[0], yaw=90, weapon=SHOTGUN,
                          route=cross_route)
    aisle = place_guard(level, roster, PATROL_GUARD_PREFAB, "Aisle Guard", AISLE_ROUTE[1], yaw=180, route=aisle_route)
    keeper = place_guard(level, roster, SECURITY_GUARD_PREFAB, "Prison Guard", (1.4, 11.6), yaw=90, weapon=SHOTGUN)

    _, button = place_button_door(level, "Office Door", DOOR_AT, 0, BUTTON_AT)
    # Room pointers start ahead of the octopus's home: they fire on the first crawl, once the
    # roster has woken the guards they point at.
    place_room_trigger(level, "South Office", (0, -6.85), (11.6, 5.3), guards=(walker, doorman), button=button)
    place_room_trigger(level, "Middle Office", rooms[1].centre, (11.6, 8.6), guards=(crosser, aisle))
    place_camera(level, roster, "Hall Camera", CAMERA_AT, CAMERA_YAW, guards=(crosser, aisle))
    place_post_group(level, roster, "Hall Posts", HALL_POSTS)
    place_post_group(level, roster, "North Doorway Posts", NORTH_DOORWAY_POSTS)
    place_room_trigger(level, "North Office", rooms[2].centre, (11.6, 8.6), guards=(keeper,))

    place_prop(level, "South Chair", "Chair", (-3.0, -7.0), yaw=30)
    place_prop(level, "Door Printer", "Printer", (5.0, -8.0), yaw=-90)
    place_prop(level, "Middle Safe", "Safe", (-4.8, -2.4), yaw=90)
    place_prop(level, "Middle Bamboo", "Bamboo", (4.8, 4.0))
    place_prop(level, "North Wardrobe", "Wardrobe", (-5.2, 9.6), yaw=90)

    place_pieces(level, "Tentacle Pieces", [(-4.6, -5.2), (5.0, -2.6), (-5.0, 3.6), (-2.0, 12.4)])
    place_loot_pack(level, "South Loot", (5.0, -12.4), price=60)
    place_loot_pack(level, "North Loot", (5.0, 7.0), price=100)
    place_prison(level, "Prison", PRISON_AT, walk_to=(2.0, 9.6))
    level.write()


if __name__ == "__main__":
    build()
