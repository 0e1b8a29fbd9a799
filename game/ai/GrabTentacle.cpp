/*
 * Awake collapses the node to nothing, and Show and Hide then share ScaleTo, differing only in
 * target scale and default duration.
 */
#include "game/ai/GrabTentacle.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

EF_REGISTER_COMPONENT(GrabTentacle)

void GrabTentacle::Awake() { GetTransform()->SetLocalScale(ef::Vector3(0.0f)); }

void GrabTentacle::Show(float duration) { ScaleTo(_shownScale, duration > 0 ? duration : _defalutShowDuration); }

void GrabTentacle::Hide(float duration) { ScaleTo(0, duration > 0 ? duration : _defalutHideDuration); }

void GrabTentacle::ScaleTo(float scale, float duration) {
    // Ends the running tween first, so a Hide during growth does not compete with Show.
    ef::Tweens::Kill(GetTransform());
    ef::Tweens::Scale(GetTransform(), scale, duration);
}

}  // namespace game
