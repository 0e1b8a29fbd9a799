#pragma once
// The bobbing, turning 3D marker over a floor button that is the current goal.
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

class ArrowTip : public ef::Behaviour {
    EF_COMPONENT(ArrowTip, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<ArrowTip>& t);

    /// Shows the marker, bobbing by `_bias` and turning round, forever.
    void Activate();
    /// Hides the marker.
    void Deactivate();

    void Awake() override;

    ef::Vector3 _bias{0, 0.3f, 0};  ///< offset of the bob, metres
    ef::Ease _moveEase = ef::Ease::InOutSine;
    ef::Ease _rotateEase = ef::Ease::Linear;
    float _moveDuration = 1;    ///< seconds of a bob there and back
    float _rotateDuration = 2;  ///< seconds of a half turn

private:
    ef::Vector3 _restPosition{0};
    ef::Quaternion _restRotation{1, 0, 0, 0};
};

}  // namespace game
