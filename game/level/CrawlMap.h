#pragma once
// The floor plan as the tentacle's head crawls it, for the level checker: a grid of cells
// over the level's floors, each free, a wall (an obstacle collider: walls, furniture, the
// prison's blocker) or a door's (only leaves of that door are in the way), and the
// shortest crawl from the head's start to every cell with a given set of doors open.
//
// The crawl moves between cell centres in 16 directions (the eight neighbours and the
// knight's moves), never cutting a blocked corner, so a crawl is at most a few per cent
// longer than the straight line a player steers; a budget check built on it errs on the
// safe side. Reads the physics world of the current scene: build it after the scene's
// colliders have been placed (a frame after the load).
#include <limits>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

namespace ef {
class Collider;
}

namespace game {

class CrawlMap {
public:
    static constexpr float CellSize = 0.2f;       ///< metres
    /// The head's mover radius (0.24 m) plus the slack at which its obstacle detector
    /// already pushes it back.
    static constexpr float HeadRadius = 0.3f;
    static constexpr float HeadHeight = 0.3f;     ///< metres above the floor
    static constexpr float Unreachable = std::numeric_limits<float>::infinity();

    /// The colliders of each door's leaves, by door index.
    using DoorLeaves = std::vector<std::vector<const ef::Collider*>>;

    /// Lays the grid over the floors (non-trigger colliders of layer 0) and sorts every cell.
    void Build(const DoorLeaves& doors);
    /// Shortest crawl from `start` to every cell, passing the doors whose `open` entry is
    /// true. A start inside a wall reaches nothing.
    void Crawl(ef::Vector3 start, const std::vector<bool>& open);
    /// Shortest crawl (metres) to a cell whose centre lies within `reach` of `point`
    /// (horizontally); Unreachable when none is reached.
    float DistanceTo(ef::Vector3 point, float reach) const;
    /// The same for a cell within `reach` of the box `bounds` (horizontally).
    float DistanceTo(const ef::Bounds& bounds, float reach) const;
    /// Whether the grid has any cell (a scene without floors has none).
    bool Empty() const { return _width == 0 || _depth == 0; }

private:
    static constexpr int Wall = -2;
    static constexpr int Free = -1;

    int Index(int x, int z) const { return z * _width + x; }
    ef::Vector3 Centre(int x, int z) const;
    int Sort(int x, int z, const DoorLeaves& doors) const;
    bool Passable(int x, int z, const std::vector<bool>& open) const;
    bool StepClear(int x, int z, int dx, int dz, const std::vector<bool>& open) const;
    template <class Near>
    float Nearest(float minX, float maxX, float minZ, float maxZ, Near near) const;

    ef::Vector3 _origin{0};  ///< centre of cell (0, 0)
    int _width = 0, _depth = 0;
    std::vector<int> _cells;  ///< Wall, Free or the index of the door whose leaves fill it
    std::vector<float> _distance;
};

}  // namespace game
