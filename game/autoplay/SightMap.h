#pragma once
// Where the guards can see, laid on the bot's floor grid as extra crawl cost: a cell
// inside a living guard's cone (with a margin, since patrols turn and walk on) that a
// straight line from the guard's eye reaches without crossing a blocked cell costs
// `penalty` extra per metre. The planner's search then prefers to go round behind a
// guard, and the bot can ask whether a stretch of its path lies in sight right now.
#include <vector>

#include "game/autoplay/BotWorld.h"
#include "game/autoplay/FloorGrid.h"

namespace game {

class SightMap {
public:
    /// Recomputes the cost of every cell from the guards' current cones.
    void Update(const FloorGrid& grid, const std::vector<BotGuard>& guards, float margin, float penalty);

    const std::vector<float>& Cost() const { return _cost; }
    /// Some guard sees floor point `p` (the margin of Update included).
    bool Seen(const FloorGrid& grid, ef::Vector2 p) const;
    /// Guard `g` sees floor point `p` now, its cone widened by `margin` metres.
    static bool SeenBy(const FloorGrid& grid, const BotGuard& g, ef::Vector2 p, float margin);

private:
    std::vector<float> _cost;
};

}  // namespace game
