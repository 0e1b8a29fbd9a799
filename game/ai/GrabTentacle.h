#pragma once
// The small tentacle shown wrapped round a carried guard: it grows in when the guard is
// grabbed and shrinks away when it is let go.
#include "engine/core/Behaviour.h"

namespace game {

class GrabTentacle : public ef::Behaviour {
    EF_COMPONENT(GrabTentacle, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<GrabTentacle>& t) {
        t.Field("_defalutShowDuration", &GrabTentacle::_defalutShowDuration)
            .Field("_defalutHideDuration", &GrabTentacle::_defalutHideDuration)
            .Field("_shownScale", &GrabTentacle::_shownScale);
    }

    /// Starts hidden (scale zero).
    void Awake() override;
    /// Grows to the shown scale over `duration` seconds, or the default one when 0.
    void Show(float duration);
    /// Shrinks to nothing over `duration` seconds, or the default one when 0.
    void Hide(float duration);

    float _defalutShowDuration = 0.25f;
    float _defalutHideDuration = 0.15f;
    float _shownScale = 1;

private:
    void ScaleTo(float scale, float duration);
};

}  // namespace game
