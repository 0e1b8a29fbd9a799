/*
 * Turns the first touch by the presser layer into a one-time press that opens a door. Start
 * prepares the pointer and shows or hides the goal markers, and ActivateArrow can show them later.
 * OnCollision sets the pressed flag and starts the cap's tween, whose completion runs
 * PressEffects. Between the two the button already counts as pressed while its door has yet to be
 * told to open.
 */
#include "game/level/DoorButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/ai/IArrow.h"
#include "game/framework/SoundCues.h"
#include "game/level/ArrowTip.h"
#include "game/level/ClosedDoorHandler.h"
#include "game/level/Door.h"
#include "game/octopus/Player.h"

namespace game {

EF_REGISTER_COMPONENT(DoorButton)

void DoorButton::Reflect(ef::TypeBuilder<DoorButton>& t) {
    t.Field("_door", &DoorButton::_door)
        .Field("_buttonTransform", &DoorButton::_buttonTransform)
        .Field("_pressEffect", &DoorButton::_pressEffect)
        .Field("_activeEffect", &DoorButton::_activeEffect)
        .Field("_circleParticle", &DoorButton::_circleParticle)
        .Field("_closedDoorHandlers", &DoorButton::_closedDoorHandlers)
        .Field("_arrowTip", &DoorButton::_arrowTip)
        .Field("_arrow", &DoorButton::_arrow)
        .Field("_renderer", &DoorButton::_renderer)
        .Field("_pressedMaterial", &DoorButton::_pressedMaterial)
        .Field("_pressingDeapth", &DoorButton::_pressingDeapth)
        .Field("_activeOnStart", &DoorButton::_activeOnStart);
}

// Null when the reference is empty or the component is no IArrow, so callers test the result.
IArrow* DoorButton::Arrow() const { return dynamic_cast<IArrow*>(_arrow.Get()); }

void DoorButton::Start() {
    if (IArrow* arrow = Arrow()) {
        // The pointer gets its target before ShowGoal can activate it.
        arrow->Init();
        arrow->SetTarget(GetTransform());
    }
    if (_activeOnStart) {
        ShowGoal(true);
        return;
    }
    ShowGoal(false);
    if (ef::Component* arrow = _arrow.Get()) arrow->GetGameObject()->SetActive(false);
}

void DoorButton::ActivateArrow() {
    if (!_isPressed) ShowGoal(true);
}

// Hiding leaves the on-screen pointer alone: Start switches its object off itself, and
// PressEffects deactivates it.
void DoorButton::ShowGoal(bool show) {
    if (ef::ParticleSystem* ring = _circleParticle.Get()) ring->GetGameObject()->SetActive(show);
    if (show)
        if (IArrow* arrow = Arrow()) arrow->Activate();
    if (ArrowTip* tip = _arrowTip.Get()) {
        if (show) tip->Activate();
        else tip->Deactivate();
    }
}

// The button keeps its component until the press effects have run (they raise Pressed);
// the pressed flag is what stops a second press.
void DoorButton::OnCollision(ef::Collider* collider, bool, const ef::Vector3&) {
    if (_isPressed || !collider || collider->GetGameObject()->GetLayer() != PresserLayer) return;
    _isPressed = true;
    // Without a separate cap the button's own node sinks.
    ef::Transform* cap = _buttonTransform ? _buttonTransform.Get() : GetTransform();
    // The goal is relative to where the cap is now: from a local Y of 0.10 it sinks to 0.02 with
    // the default depth. The effects follow about 0.47 s after the touch, 0.42 s of delay plus
    // 0.05 s of sinking.
    ef::Tweens::LocalMove(cap, cap->GetLocalPosition() + ef::Vector3(0, _pressingDeapth, 0), PressDuration)
        .SetEase(ef::Ease::Linear)
        .SetDelay(PressDelay)
        .OnComplete([self = ef::Ref<DoorButton>(this)] {
            // The button may be destroyed before the tween ends, so the callback holds a reference
            // it can test instead of a bare pointer.
            if (self) self->PressEffects();
        });
    // The player reacts at the touch, without waiting for the cap to sink.
    if (Player* player = Player::Instance(); player && player->IsRedyToAction()) player->OnButton();
}

void DoorButton::PressEffects() {
    if (ef::Renderer* renderer = _renderer.Get(); renderer && _pressedMaterial) {
        // Every material slot gets the pressed material, so a renderer with three slots is given
        // it three times; one with none still gets one.
        size_t slots = std::max<size_t>(renderer->GetSharedMaterials().size(), 1);
        renderer->SetSharedMaterials(std::vector<std::shared_ptr<ef::Material>>(slots, _pressedMaterial));
    }
    if (ef::ParticleSystem* glow = _activeEffect.Get()) glow->Stop();
    if (ef::ParticleSystem* ring = _circleParticle.Get()) ring->GetGameObject()->SetActive(false);
    if (ArrowTip* tip = _arrowTip.Get()) tip->Deactivate();
    if (ef::ParticleSystem* burst = _pressEffect.Get()) burst->GetGameObject()->SetActive(true);
    if (IArrow* arrow = Arrow()) arrow->Deactivate();
    if (Door* door = _door.Get()) door->Open();
    for (const auto& handler : _closedDoorHandlers)
        if (handler) ef::Object::Destroy(handler);
    _closedDoorHandlers.clear();
    SoundCues::Raise(SoundCue::Button);
    // Raised last, so listeners find the markers gone and the door already told to open.
    _pressed.Invoke();
}

}  // namespace game
