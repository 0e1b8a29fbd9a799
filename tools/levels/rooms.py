"""Rooms and office furniture for level scripts.

Walls and furniture sit on layer 6 (obstacles: the tentacle head is pushed back from
them) with colliders; floors sit on layer 0. The navigation mesh is baked from both, so
guards walk the floors between the walls and around the furniture.
"""
import math

from scenefile import glass as glass_material

FLOOR = (0.82, 0.80, 0.76, 1)
FLOOR_B = (0.74, 0.78, 0.80, 1)
CARPET = (0.60, 0.66, 0.72, 1)
WALL = (0.55, 0.62, 0.72, 1)
WALL_WARM = (0.72, 0.64, 0.58, 1)
DESK = (0.45, 0.35, 0.30, 1)
CHAIR = (0.25, 0.27, 0.32, 1)
PLANT = (0.30, 0.62, 0.36, 1)
POT = (0.62, 0.40, 0.28, 1)
METAL = (0.62, 0.64, 0.68, 1)

WALL_HEIGHT = 1.2
# Walls and tall furniture fade while they stand between the game camera and the head.
SEE_THROUGH = ({"type": "VisualObstacle"},)
WALL_THICKNESS = 0.4


def glass(level, name, position, size, yaw=0):
    """A see-through pane, drawn only (no collider)."""
    return level.obj(name, position=position, rotation=(0, yaw, 0), scale=size, components=[
        {"type": "MeshFilter", "_mesh": "Box"},
        {"type": "MeshRenderer", "_materials": [glass_material((0.6, 0.85, 1.0, 0.35), "Glass")]}])


def wall(level, name, start, end, color=WALL, gaps=()):
    """An axis-aligned wall from floor point `start` (x, z) to `end`, leaving a doorway at
    each (centre, width) of `gaps`; the centre is an x for a wall along x, a z for a wall
    along z."""
    (x0, z0), (x1, z1) = start, end
    along_x = abs(x1 - x0) >= abs(z1 - z0)
    a, b = (x0, x1) if along_x else (z0, z1)
    lo, hi = min(a, b), max(a, b)
    pieces, cursor = [], lo
    for centre, width in sorted(gaps):
        pieces.append((cursor, centre - width / 2))
        cursor = centre + width / 2
    pieces.append((cursor, hi))
    for i, (p0, p1) in enumerate(p for p in pieces if p[1] - p[0] > 0.01):
        mid, length = (p0 + p1) / 2, p1 - p0
        label = name if len(pieces) == 1 else f"{name} {i + 1}"
        if along_x:
            level.box(label, (mid, WALL_HEIGHT / 2, z0), (length, WALL_HEIGHT, WALL_THICKNESS), color,
                      extra=SEE_THROUGH)
        else:
            level.box(label, (x0, WALL_HEIGHT / 2, mid), (WALL_THICKNESS, WALL_HEIGHT, length), color,
                      extra=SEE_THROUGH)


class Room:
    """A rectangular room: `centre` (x, z) and inner `size` (width along x, depth along z)."""

    def __init__(self, level, name, centre, size):
        self.level, self.name = level, name
        self.x0, self.x1 = centre[0] - size[0] / 2, centre[0] + size[0] / 2
        self.z0, self.z1 = centre[1] - size[1] / 2, centre[1] + size[1] / 2
        self.centre, self.size = centre, size

    def floor(self, color=FLOOR):
        self.level.box(f"{self.name} Floor", (self.centre[0], -0.1, self.centre[1]), (self.size[0], 0.2, self.size[1]),
                       color, layer=0)

    def walls(self, color=WALL, north=(), south=(), east=(), west=()):
        """The four walls, outside the floor; each side's doorways as (centre, width), the
        centre an x on the north and south walls, a z on the east and west ones."""
        t = WALL_THICKNESS / 2
        wall(self.level, f"{self.name} Wall North", (self.x0 - 2 * t, self.z1 + t), (self.x1 + 2 * t, self.z1 + t),
             color, north)
        wall(self.level, f"{self.name} Wall South", (self.x0 - 2 * t, self.z0 - t), (self.x1 + 2 * t, self.z0 - t),
             color, south)
        wall(self.level, f"{self.name} Wall East", (self.x1 + t, self.z0), (self.x1 + t, self.z1), color, east)
        wall(self.level, f"{self.name} Wall West", (self.x0 - t, self.z0), (self.x0 - t, self.z1), color, west)


def desk(level, name, position, yaw=0, with_chair=True):
    """A desk with a monitor and a chair on its south side (before turning by `yaw`)."""
    x, z = position
    level.box(name, (x, 0.4, z), (1.8, 0.8, 0.9), DESK, rotation=(0, yaw, 0))
    level.box(f"{name} Monitor", (x, 0.95, z), (0.7, 0.35, 0.08), (0.12, 0.13, 0.16, 1), rotation=(0, yaw, 0),
              solid=False)
    if with_chair:
        a = math.radians(yaw)
        level.box(f"{name} Chair", (x - 0.85 * math.sin(a), 0.25, z - 0.85 * math.cos(a)), (0.55, 0.5, 0.55), CHAIR,
                  rotation=(0, yaw, 0))


def plant(level, name, position):
    """A potted office plant."""
    x, z = position
    level.shape(f"{name} Pot", "Cylinder", (x, 0.25, z), (0.55, 0.25, 0.55), POT)
    level.shape(name, "Sphere", (x, 0.85, z), (0.8, 0.9, 0.8), PLANT, solid=False)


def cabinet(level, name, position, size=(1.6, 1.0, 0.5), yaw=0):
    x, z = position
    level.box(name, (x, size[1] / 2, z), size, METAL, rotation=(0, yaw, 0), extra=SEE_THROUGH)


def cooler(level, name, position):
    x, z = position
    level.shape(name, "Capsule", (x, 0.6, z), (0.5, 0.6, 0.5), (0.55, 0.75, 0.95, 1))
