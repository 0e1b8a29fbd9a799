#include "game/level/PlayedLevel.h"

#include "engine/core/Engine.h"
#include "game/game_controller/LevelManager.h"
#include "game/game_controller/ProgressObserver.h"

namespace game {

int PlayedLevel::Number() {
    const int scene = ef::Engine::HasCurrent() ? ef::Engine::Current().ActiveScene().buildIndex : -1;
    const int scenes = ef::Engine::HasCurrent() ? ef::Engine::Current().SceneCount() : 0;
    if (LevelManager* manager = LevelManager::Instance()) {
        const int level = manager->LevelNum();
        // Past the last scene a level repeats an earlier scene: the manager's number holds.
        if (level >= 1 && (level == scene || level >= scenes)) return level;
    }
    if (scene >= 1) return scene;
    ProgressObserver* progress = ProgressObserver::Instance();
    return progress ? progress->LastLevel : 1;
}

}  // namespace game
