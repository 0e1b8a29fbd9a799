#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/game_controller/LevelController.h"

namespace game {

namespace {

const AutoPlayer* g_current = nullptr;

/// Seconds after a level loads before the first touch (the guards wake after 0.7 s),
/// plus up to StartSpread more, so that seeds meet the patrols at different moments.
constexpr double StartDelay = 0.8, StartSpread = 1.5;
/// How often the path is planned again while guards move.
constexpr double PlanInterval = 0.3;
/// Seconds a door takes to slide before the floor plan is measured again.
constexpr double DoorSettle = 0.7;
/// Metres ahead of the head that the steering aims at along the path.
constexpr float Lookahead = 0.8f;
/// Metres of path ahead that must be out of sight before the head crawls on.
constexpr float SightAhead = 1.4f;
/// A pull-back that frees less than this many metres was in vain; the bot then tries its
/// goal with the length it has for this many seconds.
constexpr float FutilePullBack = 0.3f;
constexpr double PushOnSpell = 6.0;
/// Metres from a screen where the head turns to what the throw is for.
constexpr float FaceDistance = 2.0f;
/// Longest hold while a cone sweeps past, then a spell of crawling without waiting.
constexpr double LongestWait = 2.5, NoWaitSpell = 3.0;

FloorGrid::Settings GridSettings() {
    FloorGrid::Settings s;
    s.cell = 0.2f;
    s.clearance = 0.5f;
    return s;
}

/// The nearest point of segment [a, b] to p, as a fraction along it.
float Project(ef::Vector2 p, ef::Vector2 a, ef::Vector2 b) {
    const ef::Vector2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    return l2 > 1e-8f ? std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

AutoPlayer::AutoPlayer(unsigned seed, double giveUpSeconds)
    : _seed(seed), _giveUpSeconds(giveUpSeconds), _random(seed), _planner(seed + 1) {
    g_current = this;
}

AutoPlayer::~AutoPlayer() {
    if (g_current == this) g_current = nullptr;
}

const AutoPlayer* AutoPlayer::Current() { return g_current; }

double AutoPlayer::LevelTime() const { return ef::Time::TimeSinceStart() - _levelStart; }

ef::Vector2 AutoPlayer::Anchor() const {
    // Low on the play area, clear of the menu's buttons and of the reverse button.
    const ef::Vector2 screen = ef::Input::ScreenSize();
    return ef::Vector2(screen.x * 0.5f, screen.y * 0.3f) + _anchorShift * screen.x;
}

void AutoPlayer::BeforeFrame() {
    if (_finished) return;
    _world.Read();
    if (!_world.valid) {
        _finger.Lift();
        _finger.Apply();
        return;
    }
    // A held handle, not an address: a restarted level may be built where the last one was.
    if (_level.Get() != _world.level) StartLevel();
    switch (_phase) {
        case Phase::Waiting:
            if (LevelTime() >= _startDelay) _phase = Phase::Playing;
            break;
        case Phase::Playing: Play(); break;
        case Phase::PullingBack: PullBack(); break;
        case Phase::Claiming: Claim(); break;
        case Phase::Restarting: Restart(); break;
        case Phase::Done: _finger.Lift(); break;
    }
    _finger.Apply();
}

void AutoPlayer::StartLevel() {
    _level = _world.level;
    _levelStart = ef::Time::TimeSinceStart();
    _phase = Phase::Waiting;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    _startDelay = StartDelay + StartSpread * unit(_random);
    _anchorShift = ef::Vector2(unit(_random) - 0.5f, unit(_random) - 0.5f) * 0.12f;
    _goal = {};
    _grid = {};
    _nextPlan = _waitUntil = _noWaitUntil = _pullBackUntil = _tapAt = _pushOnUntil = 0;
    _claimFrames = 0;
    _planChangedAt = _startedAt = -1;
    _finger.Lift();
}

bool AutoPlayer::FloorPlanChanged() const {
    return _world.doorsOpen != _gridDoors || _world.wholeScreens != _gridScreens;
}

void AutoPlayer::Play() {
    if (_world.won || _world.prisonBroken) {
        EndLevel(true);
        return;
    }
    // The give-up time runs from the level's start: the menu before it (after a restart,
    // say) waits for the bot's first touch.
    if (_startedAt < 0 && _world.started) _startedAt = LevelTime();
    if (_startedAt >= 0 && LevelTime() - _startedAt > _giveUpSeconds) {
        EndLevel(false);
        return;
    }
    const double now = LevelTime();
    // A door says it is open as its leaves start to slide: the plan is measured again
    // once they have had time to clear the doorway.
    if (_planChangedAt < 0 && FloorPlanChanged()) _planChangedAt = now;
    if (_grid.Empty() || (_planChangedAt >= 0 && now - _planChangedAt > DoorSettle)) {
        _grid.BuildFromScene(GridSettings());
        _gridDoors = _world.doorsOpen;
        _gridScreens = _world.wholeScreens;
        _planChangedAt = -1;
        _nextPlan = 0;
    }
    if (now >= _nextPlan) {
        _sight.Update(_grid, _world.guards, 1.0f, 6.0f);
        BotGoal next = _planner.Choose(_world, _grid, _sight, _goal, now < _pushOnUntil);
        if (next.kind != _goal.kind || next.name != _goal.name) Announce(next);
        _goal = std::move(next);
        _nextPlan = now + PlanInterval;
    }
    if (_goal.kind == BotGoal::Kind::PullBack) {
        _pullBackFrom = _world.used;
        _pullBackTarget = std::max(0.0f, _world.used - _goal.pullBack);
        _pullBackUntil = now + 4.0;
        _phase = Phase::PullingBack;
        _finger.Lift();
        return;
    }
    Steer();
}

ef::Vector2 AutoPlayer::PursuitPoint() const {
    const std::vector<ef::Vector2>& path = _goal.path;
    if (path.size() < 2) return _goal.point;
    // The nearest point of the path to the head, then Lookahead further along it.
    size_t segment = 0;
    float along = 0, best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const float t = Project(_world.head, path[i], path[i + 1]);
        const float d = glm::length(path[i] + (path[i + 1] - path[i]) * t - _world.head);
        if (d < best) {
            best = d;
            segment = i;
            along = t * glm::length(path[i + 1] - path[i]);
        }
    }
    float left = Lookahead + along;
    for (size_t i = segment; i + 1 < path.size(); ++i) {
        const float l = glm::length(path[i + 1] - path[i]);
        if (left <= l) return path[i] + (path[i + 1] - path[i]) * (left / std::max(l, 1e-6f));
        left -= l;
    }
    return path.back();
}

bool AutoPlayer::PathAheadSeen() const {
    const std::vector<ef::Vector2>& path = _goal.path;
    for (const BotGuard& g : _world.guards) {
        if (_goal.kind == BotGoal::Kind::Guard && g.name == _goal.name) continue;
        if (SightMap::SeenBy(_grid, g, _world.head, 0.2f)) return false;  // seen already: go on
        for (float s = 0.2f; s <= SightAhead; s += 0.2f) {
            ef::Vector2 p = _world.head + _world.headForward * s;
            if (path.size() >= 2) p = _world.head + glm::normalize(PursuitPoint() - _world.head + 1e-6f) * s;
            if (SightMap::SeenBy(_grid, g, p, 0.2f)) return true;
        }
    }
    return false;
}

void AutoPlayer::Steer() {
    const double now = LevelTime();
    if (_goal.kind == BotGoal::Kind::None || (!_goal.Reachable() && _goal.kind != BotGoal::Kind::Prison)) {
        _finger.Steer(Anchor(), {0, 0}, 0);
        return;
    }
    // A cone about to sweep over the way ahead: hold the finger still until it has passed.
    if (now >= _noWaitUntil && PathAheadSeen()) {
        if (_waitUntil == 0) _waitUntil = now + LongestWait;
        if (now < _waitUntil) {
            _finger.Steer(Anchor(), {0, 0}, 0);
            return;
        }
        _noWaitUntil = now + NoWaitSpell;
    }
    _waitUntil = 0;
    const float toGoal = glm::length(_goal.point - _world.head);
    ef::Vector2 aim = toGoal <= _goal.radius + 0.3f ? _goal.point : PursuitPoint();
    if (_goal.kind == BotGoal::Kind::Screen && toGoal <= _goal.radius + FaceDistance) aim = _goal.face;
    const float reach = ef::Input::ScreenSize().x * 0.12f;
    _finger.Steer(Anchor(), aim - _world.head, reach);
}

void AutoPlayer::PullBack() {
    const double now = LevelTime();
    if (_world.used <= _pullBackTarget + 0.05f || now > _pullBackUntil || !_world.reverseButton) {
        // A pull-back that freed no length (the head is home already) would only repeat:
        // for a while the bot crawls at its goal with what length it has.
        if (_world.used > _pullBackFrom - FutilePullBack) _pushOnUntil = now + PushOnSpell;
        _finger.Lift();
        _phase = Phase::Playing;
        _nextPlan = 0;
        return;
    }
    _finger.Hold(_world.reverseButton->Center());
}

void AutoPlayer::Announce(const BotGoal& goal) const {
    char line[240];
    const std::string reason = goal.reason.empty() ? "" : " for " + goal.reason;
    std::snprintf(line, sizeof line, "Autoplay: at %.1f s, %s %s%s (%.1f m, %.1f m of length left)", LevelTime(),
                  BotGoal::KindName(goal.kind), goal.name.c_str(), reason.c_str(),
                  goal.kind == BotGoal::Kind::PullBack ? goal.pullBack : goal.length, _world.Remaining());
    ef::Log::Info(line);
}

void AutoPlayer::EndLevel(bool won) {
    Result result;
    result.scene = ef::Engine::Current().ActiveScene().name;
    result.won = won;
    result.seconds = LevelTime();
    _results.push_back(result);
    char line[160];
    std::snprintf(line, sizeof line, "Autoplay: %s %s after %.1f s", result.scene.c_str(), won ? "won" : "given up",
                  result.seconds);
    ef::Log::Info(line);
    _finger.Lift();
    _phase = won ? Phase::Claiming : _world.withLevelManager ? Phase::Restarting : Phase::Done;
    if (_phase == Phase::Done) _finished = true;
}

void AutoPlayer::Claim() {
    _finger.Lift();
    if (_world.claimed) {
        // The claim loads the next level after its coins; a level played on its own
        // ends here.
        if (!_world.withLevelManager && ++_claimFrames > 10) {
            _phase = Phase::Done;
            _finished = true;
        }
        return;
    }
    TapNowAndThen(_world.claimButton);
}

void AutoPlayer::Restart() {
    _finger.Lift();
    // The restart reloads the scene, which starts the bot's next attempt.
    TapNowAndThen(_world.restartButton ? _world.restartButton : _world.pauseButton);
}

void AutoPlayer::TapNowAndThen(const std::optional<ef::Rect>& button) {
    if (!button) return;
    // Real time: the pause screen stops the game's clock, and a tap timed on it would
    // never let go of the restart button.
    const double now = ef::Time::UnscaledTimeSinceStart();
    if (_tapAt == 0) _tapAt = now + 0.5;  // let the screen settle
    if (now >= _tapAt && now < _tapAt + 0.1) _finger.Hold(button->Center());
    else if (now >= _tapAt + 1.0) _tapAt = now;  // the tap did not take: again
}

nlohmann::json AutoPlayer::State() const {
    static const char* phases[] = {"waiting", "playing", "pulling back", "claiming", "restarting", "done"};
    nlohmann::json results = nlohmann::json::array();
    for (const Result& r : _results) results.push_back({{"scene", r.scene}, {"won", r.won}, {"seconds", r.seconds}});
    return {{"seed", _seed},
            {"phase", phases[int(_phase)]},
            {"goal", BotGoal::KindName(_goal.kind)},
            {"target", _goal.name},
            {"finished", _finished},
            {"results", results}};
}

}  // namespace game
