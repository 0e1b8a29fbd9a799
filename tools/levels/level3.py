#!/usr/bin/env python3
"""Level 3: a wide office with a block of cubicles in the middle and a meeting room.

The octopus starts by the south wall, facing the cubicle block; a loop of corridor runs round the central
cubicle block, and the meeting room in the north-east corner opens by one doorway on its
south side. A sliding door shuts that doorway until the floor button by the west wall
is pressed; the prison with the small octopus waits in the meeting room. Floor space for
guards: posts in the south-east corner, in the north-west corner and in the meeting room; a patrol loops round the cubicles.
A security camera over the west wall watches the west corridor; a shotgun guard waits
behind it in the north-west corner, and the camera sends him to the octopus or, once it
has lost it, to the nearer of two groups of posts: up the corridor or by the meeting door. Run build.py to
regenerate.
"""
from cameras import place_camera, place_post_group
from guards import PATROL_GUARD_PREFAB, SECURITY_GUARD_PREFAB, SHOTGUN, place_guard, place_roster, place_route
from level_objects import place_button_door, place_prison, place_room_trigger
from props import place_destructible_partition, place_prop
from rig import Level
from rooms import DESK, FLOOR, WALL, WALL_WARM, Room, cabinet, cooler, desk, plant, wall

# Where guards can stand and walk (x, z); the guard prefabs go here.
GUARD_POSTS = [(4.5, -9.0), (-4.6, 9.6), (5.4, 8.0)]
PATROL_ROUTE = [(-3.8, -4.0), (-3.8, 7.0), (3.8, 5.0), (3.8, -4.0)]
MEETING_DOOR_AT = (3.4, 7.2)
BUTTON_AT = (-4.6, -6.0)
# The camera hangs over the west wall's face at this floor point, looking down the west
# corridor towards the south-east.
CAMERA_AT = (-6.0, 7.6)
CAMERA_YAW = 155
CAMERA_SWEEP = 25
# Where the camera sends its guard once it has lost the octopus: posts up the corridor
# and posts by the meeting room's door.
CORRIDOR_POSTS = [(-4.4, 4.4), (-3.4, 2.0)]
MEETING_DOOR_POSTS = [(1.4, 6.4), (2.6, 6.0)]


def build():
    level = Level("Level3", base=(0.0, -9.6), budget=22, room_width=12.8)
    room = Room(level, "Office", centre=(0, 0), size=(12, 22))
    room.floor(FLOOR)
    room.walls(WALL)
    level.camera_area(room)

    # The cubicle block: four desks inside low partitions, a corridor all round it.
    level.box("Cubicle Partition", (0, 0.45, 2.0), (0.2, 0.9, 7.0), WALL_WARM)
    for i, z in enumerate((0.2, 3.8)):
        desk(level, f"Cubicle West {i + 1}", (-1.2, z), yaw=90)
        desk(level, f"Cubicle East {i + 1}", (1.2, z), yaw=-90)
    level.box("Cubicle End South", (0, 0.45, -1.5), (3.6, 0.9, 0.2), WALL_WARM)
    level.box("Cubicle End North", (0, 0.45, 5.5), (3.6, 0.9, 0.2), WALL_WARM)

    # The meeting room in the north-east corner, its doorway on the south side.
    wall(level, "Meeting Wall West", (2.0, 7.2), (2.0, 11.0), WALL_WARM)
    wall(level, "Meeting Wall South", (2.0, 7.2), (6.0, 7.2), WALL_WARM, gaps=[(3.4, 1.8)])
    level.box("Meeting Table", (5.1, 0.4, 10.4), (1.4, 0.8, 0.7), DESK)
    meeting = Room(level, "Meeting Room", centre=(4.1, 9.1), size=(3.8, 3.8))
    level.camera_area(meeting)

    # Along the walls: cabinets, plants, a water cooler.
    cabinet(level, "Cabinet West", (-5.5, 2.0), size=(0.5, 1.0, 1.8))
    cabinet(level, "Cabinet South", (3.2, -10.5))
    plant(level, "Plant South East", (5.3, -10.3))
    plant(level, "Plant North West", (-5.3, 10.3))
    cooler(level, "Water Cooler", (5.4, -2.0))

    # Guards: two share the loop round the cubicles, starting on opposite sides of it; the
    # occupied waypoints keep them apart.
    roster = place_roster(level)
    route = place_route(level, roster, "Cubicle Loop", PATROL_ROUTE)
    loop = place_guard(level, roster, PATROL_GUARD_PREFAB, "Loop Guard", PATROL_ROUTE[0], yaw=0, route=route)
    patrol = place_guard(level, roster, PATROL_GUARD_PREFAB, "Patrol Guard", PATROL_ROUTE[2], yaw=180,
                         weapon=SHOTGUN, route=route)
    # The camera's guard stands in the north-west corner behind it, facing the north wall.
    corridor = place_guard(level, roster, SECURITY_GUARD_PREFAB, "Corridor Guard", GUARD_POSTS[1], yaw=60,
                           weapon=SHOTGUN)
    place_camera(level, roster, "Corridor Camera", CAMERA_AT, CAMERA_YAW, guards=(corridor,), sweep=CAMERA_SWEEP)
    place_post_group(level, roster, "Corridor Posts", CORRIDOR_POSTS)
    place_post_group(level, roster, "Meeting Door Posts", MEETING_DOOR_POSTS)

    # The meeting room's door opens for good once the button by the west wall is pressed;
    # entering the office points at its guards, and at the button once they are dead.
    _, button = place_button_door(level, "Meeting Door", MEETING_DOOR_AT, 0, BUTTON_AT)
    # The room pointer starts ahead of the octopus's home: it fires on the first crawl, once
    # the roster has woken the guards it points at.
    place_room_trigger(level, "Office", (0, -0.85), (11.6, 11.3), guards=(loop, patrol, corridor), button=button,
                       tutorial=True)
    place_prison(level, "Prison", (3.8, 9.1), walk_to=(3.4, 5.6))
    # Props by the loop the guards walk, and a glass-green screen in the south-east corner
    # that a thrown prop or body shatters.
    place_prop(level, "Loop Chair", "Chair", (-2.4, -2.6), yaw=30)
    place_prop(level, "Corridor Safe", "Safe", (-5.2, -1.0), yaw=90)
    place_prop(level, "East Water Cooler", "WaterCooler", (5.2, 3.6), yaw=-90)
    place_prop(level, "Corner Ficus", "Ficus", (3.9, -7.9))
    place_destructible_partition(level, "Office Screen", (2.4, -6.0), (2.4, 1.3, 0.08), (0.55, 0.78, 0.72, 1))
    level.write()


if __name__ == "__main__":
    build()
