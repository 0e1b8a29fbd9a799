/*
 * Reparents a coin and flies it along a tweened curve through two waypoints, destroying the coin's
 * object on completion.
 */
#include "game/interface/UIExplosiveElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"

namespace game {

EF_REGISTER_COMPONENT(UIExplosiveElement)

void UIExplosiveElement::SetParent(ef::Transform* node) { GetTransform()->SetParent(node, true); }

void UIExplosiveElement::Move(ef::Vector3 explosePoint, ef::Vector3 endPoint, ef::Ease ease, float duration) {
    // Fetched up front so that the completion callback holds the object itself and does not reach
    // it through this component.
    ef::GameObject* coin = GetGameObject();
    ef::Tweens::Path(GetTransform(), {explosePoint, endPoint}, duration, ef::PathType::CatmullRom, 10)
        .SetEase(ease)
        .OnComplete([coin] { ef::Object::Destroy(coin); });
}

}  // namespace game
