/*
 * Awake records the node's world pose, and Activate returns to it before starting two endless
 * tweens, one for the bob and one for the turn. Awake must have run by then, or the marker would
 * jump to the default origin. Deactivate kills both tweens and hides the node where they left it.
 */
#include "game/level/ArrowTip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

EF_REGISTER_COMPONENT(ArrowTip)

void ArrowTip::Reflect(ef::TypeBuilder<ArrowTip>& t) {
    t.Field("_bias", &ArrowTip::_bias)
        .Field("_moveEase", &ArrowTip::_moveEase)
        .Field("_rotateEase", &ArrowTip::_rotateEase)
        .Field("_moveDuration", &ArrowTip::_moveDuration)
        .Field("_rotateDuration", &ArrowTip::_rotateDuration);
}

void ArrowTip::Awake() {
    _restPosition = GetTransform()->GetPosition();
    _restRotation = GetTransform()->GetRotation();
}

void ArrowTip::Activate() {
    ef::Transform* node = GetTransform();
    GetGameObject()->SetActive(true);
    // A second activation starts over from the rest pose rather than stacking the bob.
    ef::Tweens::Kill(node);
    node->SetPosition(_restPosition);
    node->SetRotation(_restRotation);
    // Each yoyo leg takes half of _moveDuration: with the defaults, 0.5 s up by 0.3 and 0.5 s back
    // down.
    ef::Tweens::Move(node, _restPosition + _bias, _moveDuration * 0.5f)
        .SetEase(_moveEase)
        .SetLoops(-1, ef::LoopType::Yoyo);
    ef::Tweens::Rotate(node, {0, -180, 0}, _rotateDuration, ef::RotateMode::FastBeyond360)
        .SetEase(_rotateEase)
        .SetLoops(-1, ef::LoopType::Restart);
}

void ArrowTip::Deactivate() {
    ef::Tweens::Kill(GetTransform());
    GetGameObject()->SetActive(false);
}

}  // namespace game
