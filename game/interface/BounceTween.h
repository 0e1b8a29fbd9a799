#pragma once
// A pop-in: the element snaps to scale 0, swells to `_bounceScale` and settles at
// `_targetScale`, as one eased sequence played forward to show and backward to hide.
// Game time; scenes bind Show and Hide or let it play on creation.
#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace game {

class BounceTween : public ef::Behaviour {
    EF_COMPONENT(BounceTween, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<BounceTween>& t) {
        t.Field("_ease", &BounceTween::_ease)
            .Field("_targetScale", &BounceTween::_targetScale)
            .Field("_bounceScale", &BounceTween::_bounceScale)
            .Field("_bounceDuration", &BounceTween::_bounceDuration)
            .Field("_endScaleDuration", &BounceTween::_endScaleDuration)
            .Field("_hideOnAwake", &BounceTween::_hideOnAwake)
            .Field("_playOnAwake", &BounceTween::_playOnAwake)
            .Field("_deactivateOnHide", &BounceTween::_deactivateOnHide)
            .Method("Show", &BounceTween::Show)
            .Method("Hide", &BounceTween::Hide);
    }

    /// Builds the sequence (paused); hides or plays it as set.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Show();
    /// Plays the pop backward; deactivates the element once rewound when set to.
    void Hide();

    static constexpr float kSnapDuration = 0.1f;  ///< seconds of the snap to 0

private:
    ef::Ease _ease = ef::Ease::InOutCubic;
    float _targetScale = 1;
    float _bounceScale = 1.1f;
    float _bounceDuration = 0.5f;     ///< seconds
    float _endScaleDuration = 0.25f;  ///< seconds
    bool _hideOnAwake = false;
    bool _playOnAwake = false;
    bool _deactivateOnHide = false;
    bool _deactivateWhenRewound = false;
    ef::Sequence _bouncAnimationShow;
};

}  // namespace game
