#pragma once
// The menu's play hint: a label pulsing between its scale and `_secondScale`, hidden for
// good when the play view appears.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

class LevelController;

class TapToPlayText : public ef::Behaviour {
    EF_COMPONENT(TapToPlayText, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<TapToPlayText>& t) {
        t.Field("_secondScale", &TapToPlayText::_secondScale).Field("_duration", &TapToPlayText::_duration);
    }

    void Start() override;
    void OnDestroy() override;
    void OnGameViewShown();

private:
    void Unsubscribe();

    float _secondScale = 1.1f;  ///< uniform scale at the top of a pulse
    float _duration = 0.6f;     ///< seconds per half pulse
    ef::Tween _pulse;
    ef::Ref<LevelController> _level;
};

}  // namespace game
