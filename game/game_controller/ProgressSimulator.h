#pragma once
// The progress owner of a level scene: when the level runs on its own (no record made
// by the start-up scene), it makes the record at creation. It never saves on its own.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class GameSettings;

class ProgressSimulator : public ef::Behaviour {
    EF_COMPONENT(ProgressSimulator, ef::Behaviour)
public:
    static ProgressSimulator* Instance();

    void Awake() override;

    int StartMoneyCount = 0;  ///< money of a fresh record

    void SetGameSettings(game::GameSettings* settings);

    static void Reflect(ef::TypeBuilder<ProgressSimulator>& t) {
        t.Field("_gameSettings", &ProgressSimulator::_gameSettings)
            .Field("StartMoneyCount", &ProgressSimulator::StartMoneyCount);
    }

private:
    ef::Ref<game::GameSettings> _gameSettings;  ///< the level scene's GameSettings
};

}  // namespace game
