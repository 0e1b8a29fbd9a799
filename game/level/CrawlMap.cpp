/*
 * Lays a grid over the level's floors and measures how far a head must crawl to reach each cell.
 * Build sorts the cells into free, wall or door; Crawl then spreads distances from a start through
 * cells that are passable with the given doors open; DistanceTo reads the smallest distance near a
 * point or box. Build clears the distances, so Crawl must run again before DistanceTo can find
 * anything. Door numbers are indices into the list given to Build, and the open flags must use the
 * same order.
 */
#include "game/level/CrawlMap.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/framework/Layers.h"

namespace game {

namespace {

constexpr int FloorLayer = 0;
constexpr int ObstacleLayer = Layers::Obstacle;
// Levels are flat: every floor's top lies at y = 0.
constexpr float FloorTop = 0.0f;

struct Step {
    // Offsets in cells. The lengths are the straight-line ones: 1, the root of 2, and the root of
    // 5 for a knight's move.
    int dx, dz;
    float length;  ///< in cells
};
// The eight neighbours and the eight knight's moves.
const Step Steps[] = {
    {1, 0, 1.0f},  {-1, 0, 1.0f},  {0, 1, 1.0f},   {0, -1, 1.0f},  {1, 1, 1.4142f},  {1, -1, 1.4142f},
    {-1, 1, 1.4142f}, {-1, -1, 1.4142f}, {2, 1, 2.2361f}, {2, -1, 2.2361f}, {-2, 1, 2.2361f}, {-2, -1, 2.2361f},
    {1, 2, 2.2361f},  {-1, 2, 2.2361f},  {1, -2, 2.2361f}, {-1, -2, 2.2361f}};

/// The box round every floor of the scene, horizontally; false when there is none.
bool FloorBounds(ef::Bounds& out) {
    bool any = false;
    for (ef::Collider* c : ef::Engine::Current().FindObjectsOfType<ef::Collider>()) {
        if (c->IsTrigger() || c->GetGameObject()->GetLayer() != FloorLayer) continue;
        // The first box is copied instead of merged, so the default box does not stretch the
        // result.
        if (any) out.Encapsulate(c->GetBounds());
        else out = c->GetBounds();
        any = true;
    }
    return any;
}

}  // namespace

ef::Vector3 CrawlMap::Centre(int x, int z) const {
    return _origin + ef::Vector3(x * CellSize, 0, z * CellSize);
}

void CrawlMap::Build(const DoorLeaves& doors) {
    _width = _depth = 0;
    _cells.clear();
    _distance.clear();
    ef::Bounds floors;
    // With no floor the map stays empty, and queries answer Unreachable.
    if (!FloorBounds(floors)) return;
    // The origin is the centre of cell (0, 0), half a cell in from the floor's corner and at head
    // height.
    _origin = ef::Vector3(floors.Min().x + CellSize / 2, FloorTop + HeadHeight, floors.Min().z + CellSize / 2);
    // The cast drops a partial last cell: a floor 10.3 wide with cells of 0.5 gives 20. At least
    // one cell is kept for a very narrow floor.
    _width = std::max(1, static_cast<int>(floors.Size().x / CellSize));
    _depth = std::max(1, static_cast<int>(floors.Size().z / CellSize));
    _cells.resize(static_cast<size_t>(_width) * _depth);
    for (int z = 0; z < _depth; ++z)
        for (int x = 0; x < _width; ++x) _cells[Index(x, z)] = Sort(x, z, doors);
}

int CrawlMap::Sort(int x, int z, const DoorLeaves& doors) const {
    const ef::Vector3 centre = Centre(x, z);
    // No floor under the cell: the head has nothing to crawl on.
    const ef::Vector3 below = centre - ef::Vector3(0, HeadHeight + 0.05f, 0);
    // The probe's centre lies 0.05 under the floor's top and its radius is 0.08, so it reaches
    // from y = -0.13 to 0.03 and touches a floor whose top is at 0.
    if (!ef::Physics::CheckSphere(below, 0.08f, 1 << FloorLayer, ef::QueryTriggerInteraction::Ignore)) return Wall;
    int door = Free;
    for (ef::Collider* c :
         ef::Physics::OverlapSphere(centre, HeadRadius, 1 << ObstacleLayer, ef::QueryTriggerInteraction::Ignore)) {
        // Wall also stands for "no door owns this collider", which keeps the search going until a
        // door claims it.
        int owner = Wall;
        for (size_t d = 0; d < doors.size() && owner == Wall; ++d)
            if (std::find(doors[d].begin(), doors[d].end(), c) != doors[d].end()) owner = static_cast<int>(d);
        // A cell can wait on one door only. An obstacle outside the doors, or leaves of two
        // different doors, make it a wall; two leaves of the same door keep that door's number.
        if (owner == Wall || (door != Free && door != owner)) return Wall;
        door = owner;
    }
    return door;
}

bool CrawlMap::Passable(int x, int z, const std::vector<bool>& open) const {
    if (x < 0 || z < 0 || x >= _width || z >= _depth) return false;
    const int cell = _cells[Index(x, z)];
    if (cell == Free) return true;
    // A door cell opens only by its own flag; a door beyond the end of the list counts as closed.
    return cell >= 0 && static_cast<size_t>(cell) < open.size() && open[static_cast<size_t>(cell)];
}

bool CrawlMap::StepClear(int x, int z, int dx, int dz, const std::vector<bool>& open) const {
    if (!Passable(x + dx, z + dz, open)) return false;
    // Corners are not cut: the cells the straight line passes beside must be free too.
    const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0), sz = dz > 0 ? 1 : (dz < 0 ? -1 : 0);
    if (std::abs(dx) + std::abs(dz) == 1) return true;
    // For a knight's move of (2, 1) from (3, 3), the target (5, 4) was checked above, and (4, 3)
    // and (4, 4) must be passable as well.
    if (std::abs(dx) == 2) return Passable(x + sx, z, open) && Passable(x + sx, z + sz, open);
    if (std::abs(dz) == 2) return Passable(x, z + sz, open) && Passable(x + sx, z + sz, open);
    return Passable(x + sx, z, open) && Passable(x, z + sz, open);
}

void CrawlMap::Crawl(ef::Vector3 start, const std::vector<bool>& open) {
    _distance.assign(_cells.size(), Unreachable);
    if (Empty()) return;
    // Rounds to the nearest cell centre, because the origin is a centre and not a corner.
    const int sx = static_cast<int>(std::lround((start.x - _origin.x) / CellSize));
    const int sz = static_cast<int>(std::lround((start.z - _origin.z) / CellSize));
    // A start off the map or in a blocked cell leaves every cell Unreachable.
    if (!Passable(sx, sz, open)) return;
    using Entry = std::pair<float, int>;
    // Ordered by smallest distance first, so a cell's first valid visit has its final distance
    // (Dijkstra's algorithm).
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    _distance[Index(sx, sz)] = 0;
    queue.push({0.0f, Index(sx, sz)});
    while (!queue.empty()) {
        auto [d, cell] = queue.top();
        queue.pop();
        // An improved cell is pushed again and its older entry stays in the queue; this skips the
        // outdated one.
        if (d > _distance[cell]) continue;
        // Undoes Index, which must therefore number the cells row by row along x.
        const int x = cell % _width, z = cell / _width;
        for (const Step& s : Steps) {
            if (!StepClear(x, z, s.dx, s.dz, open)) continue;
            const int next = Index(x + s.dx, z + s.dz);
            // Step lengths are in cells, so the scaling keeps distances in world units.
            const float nd = d + s.length * CellSize;
            if (nd >= _distance[next]) continue;
            _distance[next] = nd;
            queue.push({nd, next});
        }
    }
}

template <class Near>
float CrawlMap::Nearest(float minX, float maxX, float minZ, float maxZ, Near near) const {
    if (Empty() || _distance.empty()) return Unreachable;
    // Rounding outward may take in extra cells, which the near test then rejects. The range is cut
    // to the grid, so a box wholly outside it gives an empty loop and Unreachable.
    const int x0 = std::max(0, static_cast<int>(std::floor((minX - _origin.x) / CellSize)));
    const int x1 = std::min(_width - 1, static_cast<int>(std::ceil((maxX - _origin.x) / CellSize)));
    const int z0 = std::max(0, static_cast<int>(std::floor((minZ - _origin.z) / CellSize)));
    const int z1 = std::min(_depth - 1, static_cast<int>(std::ceil((maxZ - _origin.z) / CellSize)));
    float best = Unreachable;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            if (near(Centre(x, z))) best = std::min(best, _distance[Index(x, z)]);
    return best;
}

float CrawlMap::DistanceTo(ef::Vector3 point, float reach) const {
    return Nearest(point.x - reach, point.x + reach, point.z - reach, point.z + reach, [&](ef::Vector3 c) {
        // Height is left out, so a point above or below the head's level is matched by its ground
        // position.
        return glm::distance(ef::Vector2(c.x, c.z), ef::Vector2(point.x, point.z)) <= reach;
    });
}

float CrawlMap::DistanceTo(const ef::Bounds& bounds, float reach) const {
    const ef::Vector3 lo = bounds.Min(), hi = bounds.Max();
    return Nearest(lo.x - reach, hi.x + reach, lo.z - reach, hi.z + reach, [&](ef::Vector3 c) {
        // The nearest point of the box on the ground: for x from 2 to 4, a centre at x = 5 is
        // measured from 4. A centre inside the box has distance 0 and counts for any reach from 0
        // up.
        const ef::Vector2 closest(std::clamp(c.x, lo.x, hi.x), std::clamp(c.z, lo.z, hi.z));
        return glm::distance(ef::Vector2(c.x, c.z), closest) <= reach;
    });
}

}  // namespace game
