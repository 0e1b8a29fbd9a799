#pragma once
// Knows the current level number and turns a level number into a scene. Lives in the
// start-up scene and survives every scene load.
//
// Level n is the scene with build index n while the build has one (index 0 is the
// start-up scene). Past the last scene a level repeats a scene drawn from
// [_targetLevel, scene count) by the engine's generator reseeded with the level number,
// so the same level always gets the same scene.
#include "engine/core/Behaviour.h"

namespace game {

class LevelManager : public ef::Behaviour {
    EF_COMPONENT(LevelManager, ef::Behaviour)
public:
    static LevelManager* Instance();

    void Awake() override;

    int LevelNum() const { return _currentLevel; }
    /// Makes `levelNum` current, asks the engine to replace the scene (at the start of
    /// the next frame), and records the level in the progress and saves at once, before
    /// the new scene exists. Levels below 1 load level 1.
    void LoadLevel(int levelNum);
    void LoadNextLevel() { LoadLevel(Step(_currentLevel, 1)); }
    void LoadPastLevel() { LoadLevel(Step(_currentLevel, -1)); }
    void ReloadLevel() { LoadLevel(_currentLevel); }

    /// The build index that `levelNum` loads (reseeds the generator past the last scene),
    /// or -1 when the build has no level scene.
    int SceneForLevel(int levelNum) const;

    void SetCurrentLevel(int level) { _currentLevel = level; }
    void SetTargetLevel(int target) { _targetLevel = target; }
    int TargetLevel() const { return _targetLevel; }

    static void Reflect(ef::TypeBuilder<LevelManager>& t) {
        t.Field("_currentLevel", &LevelManager::_currentLevel)
            .Field("_targetLevel", &LevelManager::_targetLevel)
            .Method("LoadNextLevel", &LevelManager::LoadNextLevel)
            .Method("LoadPastLevel", &LevelManager::LoadPastLevel)
            .Method("ReloadLevel", &LevelManager::ReloadLevel);
    }

private:
    /// `level` + `delta`, held at the int limits (a hand-edited save may hold any level).
    static int Step(int level, int delta);

    int _currentLevel = 0;  ///< preset non-zero in the scene: start there instead of the saved level
    int _targetLevel = 1;   ///< the lowest build index repeated once the levels outrun the scenes
};

}  // namespace game
