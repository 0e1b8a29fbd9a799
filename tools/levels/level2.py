#!/usr/bin/env python3
"""Level 2: a lobby and an open-plan office behind it.

The octopus starts in the lobby by the south wall; a doorway on the right, shut by an
automatic door that opens for whoever comes near, leads north into the office, whose desks stand in two rows either side of a clear middle aisle.
Floor space for guards: one post by the doorway in the lobby, two by the office's north
wall; a patrol runs up the aisle and back down through the doorway into the lobby. The
prison with the small octopus stands in the office's north-east corner; freed, the octopus
walks out towards the aisle. Run build.py to regenerate.

Also writes the test scene assets/scenes/test/Level2CornerGuard.json: level 2 with one more
guard, in a corner the winning script never goes near.
"""
from guards import PATROL_GUARD_PREFAB, SECURITY_GUARD_PREFAB, SHOTGUN, place_guard, place_roster, place_route
from collectables import place_loot_pack, place_pieces
from level_objects import place_automatic_door, place_prison, place_room_trigger
from props import place_prop
from rig import Level
from rooms import CARPET, FLOOR_B, WALL, WALL_WARM, Room, cabinet, cooler, desk, plant, wall

# Where guards can stand and walk (x, z); the guard prefabs go here.
GUARD_POSTS = [(-1.5, -3.2), (-3.6, 10.6), (3.6, 10.6)]
# The route turns short of the prison: a waypoint by its bars would lie off the walkable
# floor. The patrol comes down through the doorway into the lobby, in the line of whoever
# stands behind the lobby guard, before it turns back up the aisle.
PATROL_ROUTE = [(0.0, -0.5), (0.0, 9.6), (2.2, 9.6), (2.6, -4.0)]
PRISON_AT = (4.0, 11.0)


# The test scene's extra guard: in the lobby's south-east corner facing the east wall, out
# of the way of level 2's winning crawl and with no sight of the office.
CORNER_GUARD_AT = (4.0, -10.4)


def build(name="Level2", corner_guard=False):
    """Writes level 2, or with `corner_guard` the test scene `name` that is level 2 with one
    more guard, whom level 2's winning script leaves alive."""
    level = Level(name, base=(0.0, -10.5), budget=18, room_width=10.8)
    outer = Room(level, "Office", centre=(0, 0), size=(10, 24))
    outer.walls(WALL)
    for room, floor in ((Room(level, "Lobby", centre=(0, -7), size=(10, 10)), FLOOR_B),
                        (Room(level, "Open Office", centre=(0, 5), size=(10, 14)), CARPET)):
        room.floor(floor)
        level.camera_area(room)
    # The lobby's back wall, with the doorway to the office on the right.
    wall(level, "Lobby Wall", (-5, -2), (5, -2), WALL_WARM, gaps=[(2.6, 2.4)])
    # An automatic door in the doorway: it slides open for the octopus's head and for guards
    # going between the rooms.
    place_automatic_door(level, "Lobby Door", (2.6, -2.0), 0)

    # Lobby: a reception desk, plants in the corners, a water cooler.
    level.box("Reception Desk", (-2.6, 0.45, -5.6), (2.6, 0.9, 0.8), (0.60, 0.46, 0.36, 1))
    plant(level, "Plant South West", (-4.3, -11.3))
    plant(level, "Plant South East", (4.3, -11.3))
    cooler(level, "Water Cooler", (4.4, -5.0))

    # Office: two rows of desks either side of the aisle, cabinets along the north wall.
    for i, z in enumerate((1.5, 4.5, 7.5)):
        desk(level, f"Desk West {i + 1}", (-3.3, z))
        desk(level, f"Desk East {i + 1}", (3.6, z))
    cabinet(level, "Cabinet North", (0.0, 11.6))
    plant(level, "Plant North West", (-4.3, 11.3))

    # Guards: one at the lobby post watching the doorway, a shotgun at the office's north
    # wall looking down the aisle, and one walking the aisle route and into the lobby.
    roster = place_roster(level)
    lobby_guard = place_guard(level, roster, SECURITY_GUARD_PREFAB, "Lobby Guard", GUARD_POSTS[0], yaw=90)
    office_guard = place_guard(level, roster, SECURITY_GUARD_PREFAB, "Office Guard", GUARD_POSTS[1], yaw=160,
                               weapon=SHOTGUN)
    route = place_route(level, roster, "Aisle Route", PATROL_ROUTE)
    patrol = place_guard(level, roster, PATROL_GUARD_PREFAB, "Patrol Guard", PATROL_ROUTE[0], yaw=0, route=route)
    if corner_guard:
        place_guard(level, roster, SECURITY_GUARD_PREFAB, "Corner Guard", CORNER_GUARD_AT, yaw=90)
    # Crawling into a room points at its guards while they are off screen.
    place_room_trigger(level, "Lobby", (0, -5.6), (9.6, 6.8), guards=(lobby_guard,))
    place_room_trigger(level, "Open Office", (0, 5.0), (9.6, 13.6), guards=(office_guard, patrol))

    # Pieces in the lobby and up the office aisle.
    place_pieces(level, "Tentacle Pieces", [(-3.5, -8.5), (0.0, 5.5)])
    place_loot_pack(level, "Loot Pack", (-4.2, -3.0))

    # The level's goal, in the corner beyond the end of the patrol route.
    place_prison(level, "Prison", PRISON_AT, walk_to=(4.0, 9.0))
    # Props to throw, each within reach of a guard: a chair behind the reception desk and a
    # printer in the lobby for the lobby guard, a bamboo by the office guard's post.
    place_prop(level, "Office Chair", "Chair", (-2.4, -4.5), yaw=160)
    place_prop(level, "Lobby Printer", "Printer", (3.9, -7.6), yaw=-90)
    place_prop(level, "Office Bamboo", "Bamboo", (-2.2, 11.1))
    level.write()


def build_test_scene():
    build("test/Level2CornerGuard", corner_guard=True)


if __name__ == "__main__":
    build()
    build_test_scene()
