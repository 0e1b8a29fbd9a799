#include "game/autoplay/BotPlanner.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

/// Length kept in hand beyond a path's own, for the last turn toward the target.
constexpr float LengthMargin = 0.4f;
/// Another guard must be this much cheaper before the bot drops the one it goes for.
constexpr float SwitchRatio = 0.6f;
/// Metres a way round a screen must be longer than the way through it before the bot
/// breaks the screen instead.
constexpr float BreakWorth = 3.0f;
/// The screen counts as reached from this far: close enough for a throw to carry.
constexpr float ScreenReach = 0.9f;

}  // namespace

BotGoal BotPlanner::Plan(BotGoal::Kind kind, const std::string& name, ef::Vector2 point, float radius,
                         const BotWorld& world, const FloorGrid& grid, const SightMap& sight, Passage passage) const {
    BotGoal goal;
    goal.kind = kind;
    goal.name = name;
    goal.point = point;
    goal.radius = radius;
    Replan(goal, world, grid, sight, passage);
    return goal;
}

void BotPlanner::Replan(BotGoal& goal, const BotWorld& world, const FloorGrid& grid, const SightMap& sight) const {
    Replan(goal, world, grid, sight, Passage::Whole);
}

void BotPlanner::Replan(BotGoal& goal, const BotWorld& world, const FloorGrid& grid, const SightMap& sight,
                        Passage passage) const {
    if (goal.kind == BotGoal::Kind::Guard)
        for (const BotGuard& g : world.guards)
            if (g.name == goal.name) goal.point = g.position;
    if (goal.kind == BotGoal::Kind::PullBack || goal.kind == BotGoal::Kind::None) return;
    goal.path = grid.FindPath(world.head, goal.point, goal.radius, sight.Cost(), passage);
    goal.length = FloorGrid::Length(goal.path);
    goal.cost = goal.path.empty() ? std::numeric_limits<float>::infinity() : grid.Cost(goal.path, sight.Cost());
}

BotGoal BotPlanner::MainGoal(const BotWorld& world, const FloorGrid& grid, const SightMap& sight,
                             const BotGoal& current, Passage passage) {
    if (world.aliveGuards == 0) {
        if (!world.prison || world.prisonBroken) return {};
        return Plan(BotGoal::Kind::Prison, "prison", *world.prison, PrisonReach, world, grid, sight, passage);
    }
    std::uniform_real_distribution<float> jitter(1.0f, 1.15f);
    BotGoal best, kept;
    float bestScore = std::numeric_limits<float>::infinity();
    bool bestAffordable = false;
    for (const BotGuard& g : world.guards) {
        BotGoal candidate = Plan(BotGoal::Kind::Guard, g.name, g.position, GuardReach, world, grid, sight, passage);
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

BotGoal BotPlanner::Target(const BotWorld& world, const FloorGrid& grid, const SightMap& sight,
                           const BotGoal& current, Passage passage) {
    BotGoal goal = MainGoal(world, grid, sight, current, passage);
    if (!goal.Reachable()) {
        // Behind a closed door: a button that is not pressed yet opens the way.
        BotGoal button;
        for (const BotButton& b : world.buttons) {
            if (b.pressed) continue;
            BotGoal candidate = Plan(BotGoal::Kind::Button, "button", b.position, 0.3f, world, grid, sight, passage);
            if (candidate.Reachable() && (!button.Reachable() || candidate.cost < button.cost))
                button = std::move(candidate);
        }
        if (button.Reachable()) goal = std::move(button);
    }
    // A target in a tight corner (the cage between walls) with no door to open: any
    // free spot a little further out will do, the last metre is crawled straight at it.
    for (int widen = 0; widen < 2 && !goal.Reachable() && goal.kind != BotGoal::Kind::None; ++widen) {
        goal.radius *= 1.4f;
        Replan(goal, world, grid, sight, passage);
    }
    return goal;
}

BotGoal BotPlanner::NearestProp(const BotWorld& world, const FloorGrid& grid, const SightMap& sight) const {
    BotGoal best;
    for (const BotProp& prop : world.props) {
        BotGoal candidate = Plan(BotGoal::Kind::Prop, "prop", prop.position, PieceReach, world, grid, sight);
        if (candidate.Reachable() && candidate.length + LengthMargin <= world.Remaining() &&
            (!best.Reachable() || candidate.cost < best.cost))
            best = std::move(candidate);
    }
    return best;
}

BotGoal BotPlanner::BreakThrough(const BotGoal& goal, const BotWorld& world, const FloorGrid& grid,
                                 const SightMap& sight, const BotGoal& current) {
    BotGoal through = Target(world, grid, sight, current, Passage::ThroughBreakables);
    const std::optional<ef::Vector2> screen = grid.FirstBreakable(through.path);
    if (!through.Reachable() || !screen) return {};
    const bool affordable = goal.length + LengthMargin <= world.Remaining();
    const bool worth = !goal.Reachable() || goal.length > through.length + BreakWorth ||
                       (!affordable && through.length + LengthMargin <= world.Remaining());
    if (!worth) return {};
    // Something to throw: the guard in hand, the prop in hand, or the nearest guard to
    // grab when that is the goal anyway, or else the nearest prop.
    if (!world.carrying) {
        if (goal.kind == BotGoal::Kind::Guard && goal.Reachable() && affordable) return {};
        BotGoal prop = NearestProp(world, grid, sight);
        prop.reason = through.name;
        return prop;
    }
    // The screen itself: a point on its near face, reached along the way through it, so
    // the head arrives facing the glass and the throw flies into it.
    const ef::Vector2 along = glm::normalize(through.point - *screen + 1e-6f);
    BotGoal target = Plan(BotGoal::Kind::Screen, "screen", *screen + along * grid.CellSize(), ScreenReach, world,
                          grid, sight);
    target.reason = through.name;
    target.face = through.kind == BotGoal::Kind::Guard ? through.point : target.point;
    return target;
}

BotGoal BotPlanner::Choose(const BotWorld& world, const FloorGrid& grid, const SightMap& sight,
                           const BotGoal& current, bool pushOn) {
    BotGoal goal = Target(world, grid, sight, current, Passage::Whole);
    if (grid.HasBreakables() && (goal.kind != BotGoal::Kind::None || world.aliveGuards > 0)) {
        BotGoal shortcut = BreakThrough(goal, world, grid, sight, current);
        if (shortcut.Reachable()) return shortcut;
    }
    if (goal.kind == BotGoal::Kind::None) return goal;
    const bool short_ = goal.length + LengthMargin > world.Remaining();
    if (!goal.Reachable() || (short_ && !pushOn)) return WhenShort(goal, world, grid, sight);
    return goal;
}

}  // namespace game
