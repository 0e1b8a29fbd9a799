/*
 * Shows a collected piece as an icon that hovers over its pickup point, then arcs to the length
 * gauge and destroys its own object. Collect starts Fly, which moves the icon frame by frame and
 * then calls JumpToGauge, where tweens take over. The extra length is credited when Fly begins,
 * not when the icon lands.
 */
#include "game/interface/CollectedTentacle.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/DynamicPanel.h"
#include "game/interface/LenthVisualizer.h"
#include "game/level/CameraContolller.h"
#include "game/octopus/LenthController.h"

namespace game {

EF_REGISTER_COMPONENT(CollectedTentacle)

void CollectedTentacle::Reflect(ef::TypeBuilder<CollectedTentacle>& t) {
    t.Field("_idleCurve", &CollectedTentacle::_idleCurve)
        .Field("_idleForce", &CollectedTentacle::_idleForce)
        .Field("_ease", &CollectedTentacle::_ease)
        .Field("_duration", &CollectedTentacle::_duration)
        .Field("_jumpForce", &CollectedTentacle::_jumpForce)
        .Field("_freezeDuration", &CollectedTentacle::_freezeDuration);
}

void CollectedTentacle::Collect(ef::Transform* from, float extraLenth) {
    ef::Transform* t = GetTransform();
    if (ef::Transform* panel = DynamicPanel::Node()) t->SetParent(panel, false);
    _extraLenth = extraLenth;
    t->SetLocalScale(ef::Vector3(0));
    // The start position is copied, so the collected object may vanish during the flight. The
    // extra length must be stored before this call, since Fly reads it ahead of its first wait.
    StartCoroutine(Fly(from ? from->GetPosition() : t->GetPosition()));
}

ef::Routine CollectedTentacle::Fly(ef::Vector3 startPoint) {
    ef::Transform* t = GetTransform();
    ef::Tweens::Scale(t, 1.0f, PopDuration);
    if (LenthController* lenth = LenthController::Instance()) lenth->AddLenth(_extraLenth);
    CameraContolller* follow = CameraContolller::Instance();
    ef::Camera* camera = follow ? follow->Camera() : nullptr;
    float elapsed = 0;
    while (elapsed <= _freezeDuration) {
        elapsed += ef::Time::DeltaTime();
        // Time is added before it is used, so the last pass can go slightly past 1: with a freeze
        // of 1 s, 0.98 plus a 0.05 frame gives 1.03. A freeze of 0 still runs one pass, at 1.
        const float u = _freezeDuration > 0 ? elapsed / _freezeDuration : 1.0f;
        const ef::Vector3 hover = startPoint + ef::Vector3(0, _idleCurve.Evaluate(u) * _idleForce, 0);
        // Projected anew each frame, so the icon stays over the world point while the camera
        // moves.
        if (camera) t->SetPosition(camera->WorldToScreenPoint(hover));
        co_await ef::WaitForEndOfFrame();
    }
    JumpToGauge();
}

void CollectedTentacle::JumpToGauge() {
    ef::Transform* t = GetTransform();
    ef::Tweens::Scale(t, LandedScale, _duration);
    LenthVisualizer* gauge = LenthVisualizer::Instance();
    ef::RectTransform* point = gauge ? gauge->CollectedPoint() : nullptr;
    ef::Ref<ef::Transform> target(point ? point->GetTransform() : nullptr);
    const ef::Vector3 from = t->GetPosition();
    const ef::Vector3 fallback = from;
    // One arc of height _jumpForce onto the gauge's point, followed while it moves.
    auto place = [this, from, target, fallback](float u) {
        // With no gauge point the travel term is zero, and the icon just hops in place before it
        // is destroyed.
        const ef::Vector3 to = target ? target->GetPosition() : fallback;
        // Halfway, at 0.5, the sine is 1 and the lift is the full _jumpForce; at 0 and 1 it is
        // practically zero, so the icon lands on the point.
        const ef::Vector3 arc(0, std::sin(u * std::numbers::pi_v<float>) * _jumpForce, 0);
        GetTransform()->SetPosition(from + (to - from) * u + arc);
    };
    ef::Tweens::To([] { return 0.0f; }, place, 1.0f, _duration)
        .SetEase(ef::Ease::Linear)
        .SetTarget(GetGameObject())
        .OnComplete([icon = ef::Ref<ef::GameObject>(GetGameObject())] {
            if (icon) ef::Object::Destroy(icon.Get());
        });
}

void CollectedTentacle::OnDestroy() {
    // The scale tweens run on the transform and the arc is tagged with the game object, so both
    // targets need a kill.
    ef::Tweens::Kill(GetTransform());
    ef::Tweens::Kill(GetGameObject());
}

}  // namespace game
