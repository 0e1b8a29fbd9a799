#pragma once
// Slides an element in its parent's space between an offset position and its placed
// one, scaling it to `_showScale` on the way in, with one sequence played forward to
// show and backward to hide. It runs in scaled game time; scenes bind Show and Hide.
#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

namespace game {

class LocalBiasTween : public ef::Behaviour {
    EF_COMPONENT(LocalBiasTween, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<LocalBiasTween>& t) {
        t.Field("_startBias", &LocalBiasTween::_startBias)
            .Field("_hideScale", &LocalBiasTween::_hideScale)
            .Field("_showScale", &LocalBiasTween::_showScale)
            .Field("duration", &LocalBiasTween::duration)
            .Field("_atStartPosition", &LocalBiasTween::_atStartPosition)
            .Field("_deactivateOnHide", &LocalBiasTween::_deactivateOnHide)
            .Method("Show", &LocalBiasTween::Show)
            .Method("Hide", &LocalBiasTween::Hide);
    }

    void Start() override;
    void OnDestroy() override;
    /// Restarts the slide in and activates the element.
    void Show();
    /// Plays the slide back to its beginning; deactivates the element there when it
    /// deactivates on hide.
    void Hide();

private:
    void Prepare();

    ef::Vector3 _startBias{0, 0, 0};  ///< canvas units
    ef::Vector3 _hideScale{1, 1, 1};
    ef::Vector3 _showScale{1, 1, 1};
    float duration = 0.3f;  ///< seconds of game time
    bool _atStartPosition = false;
    bool _deactivateOnHide = false;

    ef::Vector3 _defaultPosition{0};  ///< local
    ef::Vector3 _startPosition{0};    ///< local
    ef::Sequence _aniamationTween;
    bool _prepared = false;
};

}  // namespace game
