#pragma once
// The win's confetti: its effects start one after another, `_confettiDelay` apart, and
// all stop `_confettiDuration` seconds after the win. The effects are world particles;
// with `_distanceToCamera` above 0 the confetti is brought in front of the main camera
// at the win, so it bursts where the player is looking, behind the finish panel.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"

namespace game {

class LevelController;

class FinishConfetti : public ef::Behaviour {
    EF_COMPONENT(FinishConfetti, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<FinishConfetti>& t) {
        t.Field("_confettiDuration", &FinishConfetti::_confettiDuration)
            .Field("_confettiDelay", &FinishConfetti::_confettiDelay)
            .Field("_confetties", &FinishConfetti::_confetties)
            .Field("_distanceToCamera", &FinishConfetti::_distanceToCamera)
            .Method("StopConfetti", &FinishConfetti::StopConfetti);
    }

    void Start() override;
    void OnDestroy() override;
    void OnLevelWin();
    void StopConfetti();

private:
    ef::Routine PlayInTurn();
    void FaceCamera();

    float _confettiDuration = 3;  ///< seconds from the win
    float _confettiDelay = 0.25f;  ///< seconds between two effects
    std::vector<ef::Ref<ef::ParticleSystem>> _confetties;
    float _distanceToCamera = 0;  ///< metres in front of the main camera; 0: stay put
    ef::Ref<LevelController> _level;
};

}  // namespace game
