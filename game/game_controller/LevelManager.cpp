/*
 * Maps level numbers to scenes, loads them and records the level reached. LoadLevel raises the
 * number to at least 1, gets a scene index from SceneForLevel, requests the load and then saves
 * the number as LastLevel. The component survives scene loads, so the current level carries over
 * from one level scene to the next.
 */
#include "game/game_controller/LevelManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StateDump.h"
#include "game/game_controller/ProgressObserver.h"

namespace game {

EF_REGISTER_COMPONENT(LevelManager)

namespace {
ef::Ref<LevelManager>& LevelManagerRef() {
    static ef::Ref<LevelManager> instance;
    return instance;
}

nlohmann::json DumpLevelManager() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) return nullptr;
    return {{"currentLevel", manager->LevelNum()}};
}
const ef::StateDumpSection levelManagerSection("levelManager", DumpLevelManager);
}  // namespace

LevelManager* LevelManager::Instance() { return LevelManagerRef().Get(); }

void LevelManager::Awake() {
    LevelManagerRef() = ef::Ref<LevelManager>(this);
    GetGameObject()->MarkDontDestroyOnLoad();
}

int LevelManager::SceneForLevel(int levelNum) const {
    const int count = ef::Engine::Current().SceneCount();
    if (count < 2) return -1;
    // Levels with a scene of their own use their number as the index: with 5 scenes, levels 1 to 4
    // load scenes 1 to 4, and level 5 is the first to repeat.
    if (levelNum < count) return levelNum;
    // Scene 0 is the start-up scene: never repeat it, nor draw from past the end.
    int target = std::clamp(_targetLevel, 1, count - 1);
    if (target != _targetLevel)
        ef::Log::Warning("LevelManager: _targetLevel " + std::to_string(_targetLevel) + " is outside the level scenes 1.." +
                         std::to_string(count - 1) + "; repeating from " + std::to_string(target));
    // Seeding with the level number makes a repeated level draw the same scene on every load,
    // while the scene count and target stay the same. It also resets the sequence for later users
    // of this generator.
    ef::Random::InitState(static_cast<uint32_t>(levelNum));
    return ef::Random::Range(target, count);
}

int LevelManager::Step(int level, int delta) {
    // Widened before adding, so a step past the int limits is clamped instead of overflowing.
    long long next = static_cast<long long>(level) + delta;
    return static_cast<int>(std::clamp<long long>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void LevelManager::LoadLevel(int levelNum) {
    if (levelNum < 1) {
        ef::Log::Warning("LevelManager: there is no level " + std::to_string(levelNum) + "; loading level 1");
        levelNum = 1;
    }
    _currentLevel = levelNum;
    int scene = SceneForLevel(levelNum);
    if (scene < 0) ef::Log::Error("LevelManager: the build has no level scene to load for level " + std::to_string(levelNum));
    else ef::Engine::Current().LoadScene(scene);

    // The record must exist before LastLevel is written through it; the second save then stores
    // the new value.
    if (!ProgressObserver::Instance()) ProgressObserver::Save();  // makes the record
    ProgressObserver::Instance()->LastLevel = _currentLevel;
    ProgressObserver::Save();
}

}  // namespace game
