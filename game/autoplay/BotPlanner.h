#pragma once
// The bot's choice of what to do next on a level, made from what it sees:
// - while guards live, the cheapest guard to reach (length plus the sight cost the
//   search pays for crossing cones, so a guard seen from behind beats one facing the
//   head), kept until it dies unless another is much cheaper;
// - once they are dead, the prison;
// - when nothing of that is reachable, a floor button that is not pressed yet;
// - when a glass screen stands in the way of that goal (it cannot be reached otherwise,
//   or only the long way round, or not within the length left), the screen: the bot
//   carries a guard or a prop toward it, which the octopus throws ahead, and fetches a
//   prop first when it carries nothing;
// - when the goal lies beyond the length left, a tentacle piece within it, or else a
//   pull-back that frees enough length to try again from further back.
// A seeded generator varies the choice between goals of similar cost.
#include <random>

#include "game/autoplay/BotGoal.h"
#include "game/autoplay/BotWorld.h"
#include "game/autoplay/FloorGrid.h"
#include "game/autoplay/SightMap.h"

namespace game {

class BotPlanner {
public:
    static constexpr float GuardReach = 1.1f;   ///< the grab trigger closes in from this far
    static constexpr float PrisonReach = 2.3f;  ///< the slap reaches the cage from this far
    static constexpr float PieceReach = 0.3f;

    explicit BotPlanner(unsigned seed) : _random(seed) {}

    /// The next goal with its path from the head; `current` is the goal in force. With
    /// `pushOn` (pulling back freed no length) a goal beyond the length left is tried anyway.
    BotGoal Choose(const BotWorld& world, const FloorGrid& grid, const SightMap& sight, const BotGoal& current,
                   bool pushOn = false);
    /// A fresh path to the same goal (guards move); the goal's kind and target stay.
    void Replan(BotGoal& goal, const BotWorld& world, const FloorGrid& grid, const SightMap& sight) const;

private:
    using Passage = FloorGrid::Passage;

    BotGoal Plan(BotGoal::Kind kind, const std::string& name, ef::Vector2 point, float radius, const BotWorld& world,
                 const FloorGrid& grid, const SightMap& sight, Passage passage = Passage::Whole) const;
    void Replan(BotGoal& goal, const BotWorld& world, const FloorGrid& grid, const SightMap& sight,
                Passage passage) const;
    /// The cheapest of the guards within the length left (or the cheapest of all when none
    /// is), or the prison when no guard lives.
    BotGoal MainGoal(const BotWorld& world, const FloorGrid& grid, const SightMap& sight, const BotGoal& current,
                     Passage passage = Passage::Whole);
    /// The main goal, or a button that opens the way to it, or a spot a little further
    /// out when the target sits in a tight corner.
    BotGoal Target(const BotWorld& world, const FloorGrid& grid, const SightMap& sight, const BotGoal& current,
                   Passage passage);
    /// The screen to break on the way to `goal`, or a prop to break it with; None when
    /// going round (or nothing) is better.
    BotGoal BreakThrough(const BotGoal& goal, const BotWorld& world, const FloorGrid& grid, const SightMap& sight,
                         const BotGoal& current);
    /// The cheapest idle prop within the length left.
    BotGoal NearestProp(const BotWorld& world, const FloorGrid& grid, const SightMap& sight) const;
    /// What to do when `goal` needs more length than is left.
    BotGoal WhenShort(const BotGoal& goal, const BotWorld& world, const FloorGrid& grid, const SightMap& sight);

    std::mt19937 _random;
};

}  // namespace game
