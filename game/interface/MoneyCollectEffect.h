#pragma once
// A sparkle behind the wallet while money comes in during play: it plays from the first
// change of money until `_playDuration` seconds of game time after the last.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace ef {
class ParticleSystem;
}

namespace game {

class LevelController;

class MoneyCollectEffect : public ef::Behaviour {
    EF_COMPONENT(MoneyCollectEffect, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<MoneyCollectEffect>& t) {
        t.Field("_playDuration", &MoneyCollectEffect::_playDuration);
    }

    /// Fetches its particle effect and stops it.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnLevelStarted();
    void OnLevelFinish();
    void OnMoneyCountChanged(int value);

    bool IsPlaying() const;

private:
    ef::Routine StopLater();
    void UnsubscribePlay();

    float _playDuration = 0.6f;  ///< seconds of game time after the last change
    ef::Ref<ef::ParticleSystem> _particle;
    ef::Ref<LevelController> _level;
};

}  // namespace game
