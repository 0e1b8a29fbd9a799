#pragma once
// The autoplay bot: plays the level in the scene through the same touch input a player
// uses. Before every frame the runner calls BeforeFrame; the bot reads the scene into a
// BotWorld, keeps a floor grid of the level, lets the planner pick a goal (a guard to
// grab from behind, a button, a piece, the prison) and steers the head along the path
// with its one finger on the play area. It holds still while the next stretch of its
// path lies in a guard's sight, holds the reverse button when the budget runs short,
// and taps the claim button once the level is won.
//
// On a level started on its own the bot is finished once it has claimed (or given up
// after its give-up time, MaxLevelSeconds by default); after the start-up scene it goes
// on with every level the claim loads, and restarts a level it gave up on from the pause
// screen, so it can play the whole game in a loop.
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "game/autoplay/BotFinger.h"
#include "game/autoplay/BotGoal.h"
#include "game/autoplay/BotPlanner.h"
#include "game/autoplay/BotWorld.h"
#include "game/autoplay/FloorGrid.h"
#include "game/autoplay/SightMap.h"

namespace game {

class LevelController;

class AutoPlayer {
public:
    static constexpr double MaxLevelSeconds = 180;  ///< game time before the bot gives up, by default

    /// The outcome of one level the bot played.
    struct Result {
        std::string scene;
        bool won = false;
        double seconds = 0;  ///< game time from the level's start to the win (or giving up)
    };

    explicit AutoPlayer(unsigned seed, double giveUpSeconds = MaxLevelSeconds);
    ~AutoPlayer();

    /// Reads the scene and queues this frame's touches.
    void BeforeFrame();
    bool Finished() const { return _finished; }
    const std::vector<Result>& Results() const { return _results; }
    /// The bot's state for the runner's state dump.
    nlohmann::json State() const;

    /// The bot playing now, if any (the state dump reads it).
    static const AutoPlayer* Current();

private:
    enum class Phase { Waiting, Playing, PullingBack, Claiming, Restarting, Done };

    void StartLevel();
    void Play();
    void Steer();
    void PullBack();
    void Claim();
    /// Given up in the whole game: the pause screen's restart plays the level again.
    void Restart();
    /// Taps `button` once now and then, as long as it stays shown.
    void TapNowAndThen(const std::optional<ef::Rect>& button);
    void EndLevel(bool won);
    /// Logs a new goal, so a run's output tells what the bot went for and when.
    void Announce(const BotGoal& goal) const;
    /// The floor grid is stale: a door moved since it was built.
    bool FloorPlanChanged() const;
    /// Some guard other than the target sees the next stretch of the path.
    bool PathAheadSeen() const;
    ef::Vector2 PursuitPoint() const;
    ef::Vector2 Anchor() const;
    double LevelTime() const;

    unsigned _seed;
    double _giveUpSeconds;
    std::mt19937 _random;
    BotPlanner _planner;
    BotWorld _world;
    FloorGrid _grid;
    SightMap _sight;
    BotFinger _finger;
    BotGoal _goal;
    Phase _phase = Phase::Waiting;
    ef::Ref<LevelController> _level;
    double _levelStart = 0;
    double _startedAt = -1;      ///< level time the level started (left its menu), or -1
    double _startDelay = 0;      ///< seconds before the first touch, varied by the seed
    ef::Vector2 _anchorShift{0};  ///< where the finger goes down, varied by the seed
    double _nextPlan = 0;
    double _waitUntil = 0, _noWaitUntil = 0;
    double _pullBackUntil = 0;
    float _pullBackTarget = 0;
    float _pullBackFrom = 0;     ///< length used when the pull-back began
    double _pushOnUntil = 0;     ///< until then goals beyond the length left are tried anyway
    double _tapAt = 0;  ///< real time of the next tap on an interface button
    int _claimFrames = 0;
    std::vector<bool> _gridDoors;
    int _gridScreens = 0;
    double _planChangedAt = -1;  ///< level time a door or screen was seen to change, or -1
    std::vector<Result> _results;
    bool _finished = false;
};

}  // namespace game
