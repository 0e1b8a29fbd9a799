/*
 * Switches one bone between two physical modes by flipping its collider's trigger flag together
 * with its rigid body's gravity and kinematic flags. The parts are looked up once, by whichever
 * entry point runs first, and kept for later calls. Either part may be absent, and a mode switch
 * then changes only the one that is there.
 */
#include "game/ai/RagdolledBone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace game {

EF_REGISTER_COMPONENT(RagdolledBone)

void RagdolledBone::FindParts() {
    if (_partsFound) return;
    // Raised before the search, so a bone that lacks a part is not searched again; a collider
    // added later goes unnoticed.
    _partsFound = true;
    _rigidbody = GetComponent<ef::Rigidbody>();
    // The order decides for an object with several colliders: a capsule wins over a box and a box
    // over a sphere, and only the winner has its trigger flag switched.
    ef::Collider* collider = GetComponent<ef::CapsuleCollider>();
    if (!collider) collider = GetComponent<ef::BoxCollider>();
    if (!collider) collider = GetComponent<ef::SphereCollider>();
    _collider = collider;
    // Reported once, whichever start-up finds the parts first.
    const std::string bone = " '" + BoneName() + "'";
    if (!_collider) ef::Log::Error(std::string(NoColliderMessage) + bone);
    if (!_rigidbody)
        ef::Log::Error("RagdolledBone" + bone + ": no Rigidbody on the bone's object (field _rigidbody); "
                       "the bone neither falls nor takes pushes, the rest of the ragdoll still does");
}

std::string RagdolledBone::BoneName() const {
    // The whole path: every guard has a bone called "Head".
    std::string name = GetGameObject()->GetName();
    // Each parent's name is put in front, so Head under Spine under Guard gives Guard/Spine/Head.
    for (const ef::Transform* t = GetTransform()->GetParent(); t; t = t->GetParent())
        name = t->GetGameObject()->GetName() + "/" + name;
    return name;
}

void RagdolledBone::EarlyAwake() {
    FindParts();
    if (_collider) DeactivateRagdoll();
}

void RagdolledBone::ActivateRagdoll() {
    FindParts();
    if (ef::Collider* c = _collider.Get()) c->SetIsTrigger(false);
    if (ef::Rigidbody* body = _rigidbody.Get()) {
        body->SetUseGravity(true);
        body->SetKinematic(false);
    }
}

void RagdolledBone::DeactivateRagdoll() {
    FindParts();
    if (ef::Collider* c = _collider.Get()) c->SetIsTrigger(true);
    if (ef::Rigidbody* body = _rigidbody.Get()) {
        body->SetUseGravity(false);
        body->SetKinematic(true);
    }
}

void RagdolledBone::ResetVelocity() {
    // Does not look the parts up itself, so it has no effect until FindParts has run.
    if (ef::Rigidbody* body = _rigidbody.Get()) {
        body->SetVelocity(ef::Vector3(0.0f));
        body->SetAngularVelocity(ef::Vector3(0.0f));
    }
}

void RagdolledBone::AddForce(ef::Vector3 direction) {
    if (ef::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(direction);
}

}  // namespace game
