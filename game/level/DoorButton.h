#pragma once
// A floor button that opens its door for good. Anything on layer 13 (the octopus's
// button presser) presses it once: the cap sinks after a short delay, the button turns
// to its pressed look, its goal markers go, the door opens, the door's hint triggers
// are removed and Pressed is raised. While it is the current goal a ring, a bobbing
// marker and an on-screen pointer show it.
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/CollisionObject.h"
#include "game/framework/Handlers.h"

namespace ef {
class Material;
class ParticleSystem;
class Renderer;
}  // namespace ef

namespace game {

class ArrowTip;
class ClosedDoorHandler;
class Door;
class IArrow;

class DoorButton : public CollisionObject {
    EF_COMPONENT(DoorButton, CollisionObject)
public:
    static void Reflect(ef::TypeBuilder<DoorButton>& t);

    static constexpr int PresserLayer = 13;
    static constexpr float PressDelay = 0.42f;     ///< seconds before the cap starts to sink
    static constexpr float PressDuration = 0.05f;  ///< seconds the cap takes to sink

    /// Raised once the press has taken effect (the door is opening).
    SimpleHandler::Access& Pressed() { return _pressed; }
    bool IsPressed() const { return _isPressed; }

    /// Makes the button the current goal, unless it is pressed.
    void ActivateArrow();

    void Start() override;

    ef::Ref<Door> _door;
    ef::Ref<ef::Transform> _buttonTransform;  ///< the cap
    ef::Ref<ef::ParticleSystem> _pressEffect;
    ef::Ref<ef::ParticleSystem> _activeEffect;
    ef::Ref<ef::ParticleSystem> _circleParticle;
    std::vector<ef::Ref<ClosedDoorHandler>> _closedDoorHandlers;
    ef::Ref<ArrowTip> _arrowTip;
    ef::Ref<ef::Component> _arrow;  ///< an IArrow
    ef::Ref<ef::Renderer> _renderer;
    std::shared_ptr<ef::Material> _pressedMaterial;
    float _pressingDeapth = -0.08f;  ///< metres added to the cap's local Y when pressed
    bool _activeOnStart = false;

protected:
    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) override;

private:
    IArrow* Arrow() const;
    void ShowGoal(bool show);
    void PressEffects();

    SimpleHandler _pressed;
    bool _isPressed = false;
};

}  // namespace game
