/*
 * Runs one on-screen hit: Rebind parents it to the dynamic panel, activates it and picks a word,
 * and Set starts a coroutine that keeps it over a world point until its time is up. Timing out
 * destroys the object, while BackToPool stops the coroutine and the pulse, hides the object and
 * hands it to its pool.
 */
#include "game/interface/UIEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Text.h"
#include "game/framework/DynamicPanel.h"
#include "game/framework/IPool.h"
#include "game/framework/TrashCollector.h"
#include "game/level/CameraContolller.h"

namespace game {

EF_REGISTER_COMPONENT(UIEffect)

void UIEffect::Reflect(ef::TypeBuilder<UIEffect>& t) {
    t.Field("_effectDuration", &UIEffect::_effectDuration)
        .Field("_randomizeAnimations", &UIEffect::_randomizeAnimations)
        .Field("_randomAnimations", &UIEffect::_randomAnimations)
        .Field("_text", &UIEffect::_text)
        .Method("BackToPool", &UIEffect::BackToPool);
}

void UIEffect::Rebind() {
    if (ef::Transform* panel = DynamicPanel::Node()) GetTransform()->SetParent(panel, false);
    GetGameObject()->SetActive(true);
    // An empty list offers no index to pick, so the text and pulse are then left alone.
    if (_randomizeAnimations && !_randomAnimations.empty())
        PlayAnimation(_randomAnimations[static_cast<size_t>(ef::Random::Range(0, static_cast<int>(_randomAnimations.size())))]);
}

void UIEffect::PlayAnimation(const std::string& name) {
    _animation = name;
    if (ef::Text* text = _text.Get()) text->SetText(name);
    // The burst throbs for as long as it shows.
    ef::Transform* t = GetTransform();
    // The previous pulse is stopped and the scale put back to 1 first, so that the new one swings
    // between 1 and 1.25 and not from wherever the last one stood. A full throb takes two halves
    // of 0.12 seconds, 0.24 in all.
    ef::Tweens::Kill(t);
    t->SetLocalScale(ef::Vector3(1));
    ef::Tweens::Scale(t, PulseScale, PulseDuration).SetLoops(-1, ef::LoopType::Yoyo).SetEase(ef::Ease::InOutSine);
}

void UIEffect::Set(const ef::Vector3& worldPoint) { StartCoroutine(FreezeEffect(worldPoint)); }

// The point is taken by value because the coroutine runs on after Set has returned, when the
// reference passed to Set may no longer be valid.
ef::Routine UIEffect::FreezeEffect(ef::Vector3 startPoint) {
    CameraContolller* follow = CameraContolller::Instance();
    ef::Camera* camera = follow ? follow->Camera() : nullptr;
    float t = 0;
    while (true) {
        // Tested before this frame's time is added: with a duration of 0.6 and frames of 0.25
        // seconds, the total reaches 0.25, 0.5 and 0.75, and the fourth pass destroys the object.
        if (t > _effectDuration) {
            ef::Object::Destroy(GetGameObject());
            co_return;
        }
        t += ef::Time::DeltaTime();
        // Converted again every frame, as the camera may have moved; without a camera the effect
        // stays where it is but still times out.
        if (camera) GetTransform()->SetPosition(camera->WorldToScreenPoint(startPoint));
        co_await ef::WaitForEndOfFrame();
    }
}

void UIEffect::BackToPool() {
    StopAllCoroutines();
    ef::Tweens::Kill(GetTransform());
    GetGameObject()->SetActive(false);
    if (ef::Transform* trash = TrashCollector::Node()) GetTransform()->SetParent(trash, false);
    // Comes last, so that the pool receives an element already stopped and hidden.
    if (_pool) _pool->AddElement(this);
}

// The pulse loops without end, so it has to be killed along with the transform it scales.
void UIEffect::OnDestroy() { ef::Tweens::Kill(GetTransform()); }

}  // namespace game
