#include "game/autoplay/SightMap.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

/// The line from the guard's eye reaches the cell: no wall between them (guards see
/// through glass screens). The walled cells are inflated by the head's clearance, so the
/// last stretch next to the target is not tested (a head beside a wall is still seen
/// across the open side).
bool InSight(const FloorGrid& grid, ef::Vector2 eye, ef::Vector2 target, float skip) {
    const ef::Vector2 d = target - eye;
    const float length = glm::length(d);
    const float step = grid.CellSize();
    for (float s = skip; s < length - skip; s += step)
        if (grid.Walled(grid.CellOf(eye + d * (s / length)))) return false;
    return true;
}

}  // namespace

void SightMap::Update(const FloorGrid& grid, const std::vector<BotGuard>& guards, float margin, float penalty) {
    _cost.assign(grid.CellCount(), 0.0f);
    for (const BotGuard& g : guards) {
        if (!g.alive || g.range <= 0) continue;
        const float reach = std::max(g.range, g.backRange) + margin;
        const int r = int(std::ceil(reach / grid.CellSize()));
        const int centre = grid.CellOf(g.eye);
        if (centre < 0) continue;
        const int cx = centre % grid.Width(), cy = centre / grid.Width();
        for (int y = std::max(0, cy - r); y <= std::min(grid.Height() - 1, cy + r); ++y)
            for (int x = std::max(0, cx - r); x <= std::min(grid.Width() - 1, cx + r); ++x) {
                const int cell = y * grid.Width() + x;
                const ef::Vector2 c = grid.CentreOf(cell);
                if (grid.Walled(cell) || !SeenBy(grid, g, c, margin)) continue;
                _cost[cell] += penalty;
            }
    }
}

bool SightMap::SeenBy(const FloorGrid& grid, const BotGuard& g, ef::Vector2 p, float margin) {
    return g.alive && g.range > 0 && g.Covers(p, margin) && InSight(grid, g.eye, p, 0.5f);
}

bool SightMap::Seen(const FloorGrid& grid, ef::Vector2 p) const {
    const int cell = grid.CellOf(p);
    return cell >= 0 && cell < int(_cost.size()) && _cost[cell] > 0;
}

}  // namespace game
