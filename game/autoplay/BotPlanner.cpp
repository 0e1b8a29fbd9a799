#include "game/autoplay/BotPlanner.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

/// Length kept in hand beyond a path's own, for the last turn toward the target.
constexpr float LengthMargin = 0.4f;
/// Another guard must be this much cheaper before the bot drops the one it goes for.
constexpr float SwitchRatio = 0.6f;

}  // namespace

BotGoal BotPlanner::Plan(BotGoal::Kind kind, const std::string& name, ef::Vector2 point, float radius,
                         const BotWorld& world, const FloorGrid& grid, const SightMap& sight) const {
    BotGoal goal;
    goal.kind = kind;
    goal.name = name;
    goal.point = point;
    goal.radius = radius;
    Replan(goal, world, grid, sight);
    return goal;
}

void BotPlanner::Replan(BotGoal& goal, const BotWorld& world, const FloorGrid& grid, const SightMap& sight) const {
    if (goal.kind == BotGoal::Kind::Guard)
        for (const BotGuard& g : world.guards)
            if (g.name == goal.name) goal.point = g.position;
    if (goal.kind == BotGoal::Kind::PullBack || goal.kind == BotGoal::Kind::None) return;
    goal.path = grid.FindPath(world.head, goal.point, goal.radius, sight.Cost());
    goal.length = FloorGrid::Length(goal.path);
    goal.cost = goal.path.empty() ? std::numeric_limits<float>::infinity() : grid.Cost(goal.path, sight.Cost());
}

BotGoal BotPlanner::MainGoal(const BotWorld& world, const FloorGrid& grid, const SightMap& sight,
                             const BotGoal& current) {
    if (world.aliveGuards == 0) {
        if (!world.prison || world.prisonBroken) return {};
        return Plan(BotGoal::Kind::Prison, "prison", *world.prison, PrisonReach, world, grid, sight);
    }
    std::uniform_real_distribution<float> jitter(1.0f, 1.15f);
    BotGoal best, kept;
    float bestScore = std::numeric_limits<float>::infinity();
    bool bestAffordable = false;
    for (const BotGuard& g : world.guards) {
        BotGoal candidate = Plan(BotGoal::Kind::Guard, g.name, g.position, GuardReach, world, grid, sight);
        if (!candidate.Reachable()) continue;
        const bool affordable = candidate.length + LengthMargin <= world.Remaining();
        if (current.kind == BotGoal::Kind::Guard && current.name == g.name && affordable) kept = candidate;
        const float score = candidate.cost * jitter(_random);
        if ((affordable && !bestAffordable) || (affordable == bestAffordable && score < bestScore)) {
            bestScore = score;
            bestAffordable = affordable;
            best = std::move(candidate);
        }
    }
    if (kept.Reachable() && best.cost > kept.cost * SwitchRatio) return kept;
    return best;
}

BotGoal BotPlanner::WhenShort(const BotGoal& goal, const BotWorld& world, const FloorGrid& grid,
                              const SightMap& sight) {
    BotGoal best;
    for (const BotPiece& piece : world.pieces) {
        BotGoal candidate = Plan(BotGoal::Kind::Piece, "piece", piece.position, PieceReach, world, grid, sight);
        if (candidate.Reachable() && candidate.length + 0.1f <= world.Remaining() &&
            (!best.Reachable() || candidate.cost < best.cost))
            best = std::move(candidate);
    }
    if (best.Reachable()) return best;
    BotGoal back;
    back.kind = BotGoal::Kind::PullBack;
    back.name = "length";
    const float missing = goal.Reachable() ? goal.length + LengthMargin - world.Remaining() : 0.0f;
    back.pullBack = std::clamp(missing + 1.0f, 2.0f, std::max(2.0f, world.used));
    return back;
}

BotGoal BotPlanner::Choose(const BotWorld& world, const FloorGrid& grid, const SightMap& sight,
                           const BotGoal& current) {
    BotGoal goal = MainGoal(world, grid, sight, current);
    if (!goal.Reachable()) {
        // Behind a closed door: a button that is not pressed yet opens the way.
        BotGoal button;
        for (const BotButton& b : world.buttons) {
            if (b.pressed) continue;
            BotGoal candidate = Plan(BotGoal::Kind::Button, "button", b.position, 0.3f, world, grid, sight);
            if (candidate.Reachable() && (!button.Reachable() || candidate.cost < button.cost))
                button = std::move(candidate);
        }
        if (button.Reachable()) goal = std::move(button);
    }
    // A target in a tight corner (the cage between walls) with no door to open: any
    // free spot a little further out will do, the last metre is crawled straight at it.
    for (int widen = 0; widen < 2 && !goal.Reachable() && goal.kind != BotGoal::Kind::None; ++widen) {
        goal.radius *= 1.4f;
        Replan(goal, world, grid, sight);
    }
    if (goal.kind == BotGoal::Kind::None) return goal;
    if (!goal.Reachable() || goal.length + LengthMargin > world.Remaining()) return WhenShort(goal, world, grid, sight);
    return goal;
}

}  // namespace game
