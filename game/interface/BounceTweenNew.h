#pragma once
// A pop-in and pop-out built afresh on each call: a swell by `_bounceStrength` then a
// settle, with relative steps (each step's target is added to the scale it starts
// from). Game time; Show and Hide are idempotent.
#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace game {

class BounceTweenNew : public ef::Behaviour {
    EF_COMPONENT(BounceTweenNew, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<BounceTweenNew>& t) {
        t.Field("_shownScale", &BounceTweenNew::_shownScale)
            .Field("_showEase", &BounceTweenNew::_showEase)
            .Field("_showDuration", &BounceTweenNew::_showDuration)
            .Field("_hideEase", &BounceTweenNew::_hideEase)
            .Field("_hiddenScale", &BounceTweenNew::_hiddenScale)
            .Field("_bounceStrength", &BounceTweenNew::_bounceStrength)
            .Field("_bounceDuration", &BounceTweenNew::_bounceDuration)
            .Field("_hideOnAwake", &BounceTweenNew::_hideOnAwake)
            .Field("_deactivateOnHide", &BounceTweenNew::_deactivateOnHide)
            .Method("Show", &BounceTweenNew::Show)
            .Method("Hide", &BounceTweenNew::Hide);
    }

    void Awake() override;
    void OnDestroy() override;
    void Show();
    void Hide();
    bool IsShown() const { return _isShown; }

private:
    /// Kills what runs and starts a new relative two-step pop ending at `endScale`.
    void Pop(ef::Vector3 endScale, ef::Ease ease, bool deactivateAtEnd);

    ef::Vector3 _shownScale{1, 1, 1};
    ef::Ease _showEase = ef::Ease::InCubic;
    float _showDuration = 1;  ///< seconds, swell and settle together
    ef::Ease _hideEase = ef::Ease::InCubic;
    ef::Vector3 _hiddenScale{0, 0, 0};
    float _bounceStrength = 1.2f;
    float _bounceDuration = 0.25f;  ///< seconds of the settle
    bool _hideOnAwake = false;
    bool _deactivateOnHide = false;
    bool _isShown = true;
    bool _inProcess = false;
    ef::Sequence _sequence;
};

}  // namespace game
