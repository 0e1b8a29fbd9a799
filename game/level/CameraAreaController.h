#pragma once
// On the followed object (the head's collector): tells the game camera which camera area
// it entered, by trigger or by contact.
#include "engine/core/Behaviour.h"

namespace game {

class CameraAreaController : public ef::Behaviour {
    EF_COMPONENT(CameraAreaController, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<CameraAreaController>&) {}

    void OnTriggerEnter(ef::Collider& other) override;
    void OnCollisionEnter(const ef::Collision& collision) override;

private:
    static void Enter(ef::Collider* other);
};

}  // namespace game
