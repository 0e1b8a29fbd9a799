#!/usr/bin/env python3
"""A stress scene (not a level): 200 guards in a large office of 8 × 5 rooms, for timing
the whole frame with every guard's cone, body and movement running. Each room has
doorways to its neighbours, two desks and a cabinet; in each, three guards stand at
posts facing every way and two patrol a loop round the desks. The octopus starts in the south-west room.

Writes assets/scenes/test/StressOffice.json. Run build.py to regenerate.
"""
import random

from guards import PATROL_GUARD_PREFAB, SECURITY_GUARD_PREFAB, SHOTGUN, PISTOL, place_guard, place_roster, place_route
from rig import Level
from rooms import CARPET, WALL, WALL_WARM, Room, cabinet, desk, wall

COLUMNS, ROWS = 8, 5
ROOM = 8.0
GUARDS_PER_ROOM = 5
# Where guards stand in a room, relative to its centre: clear of the desks and cabinet.
SPOTS = [(-2.5, -2.5), (2.5, -2.5), (0.0, 0.5), (-2.8, 2.6), (2.8, 2.6)]
# The patrol loop of a room, relative to its centre.
LOOP = [(-3.0, -2.8), (-3.0, 2.2), (3.0, 2.2), (3.0, -2.8)]


def build():
    rng = random.Random(14)
    width, depth = COLUMNS * ROOM, ROWS * ROOM
    x0, z0 = -width / 2, -depth / 2
    level = Level("test/StressOffice", base=(x0 + ROOM / 2, z0 + 1.2), budget=80, room_width=12.8)
    office = Room(level, "Office", centre=(0, 0), size=(width, depth))
    office.floor(CARPET)
    office.walls(WALL)
    level.camera_area(office)
    # Inner walls on the room grid, a doorway in the middle of each room's side.
    for c in range(1, COLUMNS):
        x = x0 + c * ROOM
        wall(level, f"Wall X{c}", (x, z0), (x, z0 + depth), WALL_WARM,
             gaps=[(z0 + (r + 0.5) * ROOM, 1.6) for r in range(ROWS)])
    for r in range(1, ROWS):
        z = z0 + r * ROOM
        wall(level, f"Wall Z{r}", (x0, z), (x0 + width, z), WALL_WARM,
             gaps=[(x0 + (c + 0.5) * ROOM, 1.6) for c in range(COLUMNS)])

    roster = place_roster(level)
    for r in range(ROWS):
        for c in range(COLUMNS):
            cx, cz = x0 + (c + 0.5) * ROOM, z0 + (r + 0.5) * ROOM
            name = f"R{r}C{c}"
            desk(level, f"{name} Desk West", (cx - 1.6, cz - 0.8))
            desk(level, f"{name} Desk East", (cx + 1.6, cz - 0.8))
            cabinet(level, f"{name} Cabinet", (cx, cz + 3.4))
            route = place_route(level, roster, f"{name} Route", [(cx + x, cz + z) for x, z in LOOP])
            for k, (dx, dz) in enumerate(SPOTS[:GUARDS_PER_ROOM]):
                prefab = PATROL_GUARD_PREFAB if k % 2 else SECURITY_GUARD_PREFAB
                weapon = SHOTGUN if rng.random() < 0.3 else PISTOL
                place_guard(level, roster, prefab, f"{name} Guard {k + 1}", (cx + dx, cz + dz),
                            yaw=round(rng.uniform(0, 360), 1), weapon=weapon, route=route)
    level.write()


if __name__ == "__main__":
    build()
