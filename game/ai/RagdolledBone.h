#pragma once
// One piece of a guard's body that can fall freely: a bone with a rigid body and one
// collider, or a weapon held in the hands. While the guard lives the piece is a
// kinematic trigger that follows the animation; as a ragdoll it is a solid free body.
#include <string>

#include "engine/core/Ref.h"
#include "game/framework/CustomBehaviour.h"

namespace ef {
class Collider;
class Rigidbody;
}  // namespace ef

namespace game {

class RagdolledBone : public CustomBehaviour {
    EF_COMPONENT(RagdolledBone, CustomBehaviour)
public:
    static void Reflect(ef::TypeBuilder<RagdolledBone>& t) { t.Field("_isIgnore", &RagdolledBone::_isIgnore); }

    static constexpr const char* NoColliderMessage = "Collider is not assign to Ragdolled Bone";

    /// Takes the rigid body and the first capsule, box or sphere collider of its object and
    /// makes the piece kinematic; logs NoColliderMessage (and the bone's name) without a
    /// collider, and a message naming the bone without a rigid body.
    void EarlyAwake() override;
    /// A bone placed in play gets no start-up phases: its parts are found here instead.
    void Awake() override { FindParts(); }

    void ActivateRagdoll();
    void DeactivateRagdoll();
    void ResetVelocity();
    /// Sets the linear velocity to `direction` (a velocity, not a force).
    void AddForce(ef::Vector3 direction);

    ef::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    bool IgnroeForce() const { return _isIgnore; }

    /// The bone takes no pushes and no layer changes.
    bool _isIgnore = false;

private:
    /// Finds the parts once; the first phase may not have run for pieces made in code.
    void FindParts();
    /// The bone's path from its root object, for messages.
    std::string BoneName() const;

    ef::Ref<ef::Rigidbody> _rigidbody;
    ef::Ref<ef::Collider> _collider;
    bool _partsFound = false;
};

}  // namespace game
