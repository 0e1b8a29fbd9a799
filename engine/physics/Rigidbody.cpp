/*
 * Keeps a body's settings and held velocities in the component and, while a binding exists,
 * forwards changes to the btRigidBody inside it. Setting changes are stored first and then applied
 * through PhysicsWorld. Velocities and forces go straight to Bullet, and the getters read
 * velocities back from there until the binding is gone. MovePosition and MoveRotation leave a
 * target in the binding for a later sync, whereas SetPosition and SetRotation write the transform
 * and teleport the body at once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidbodyBinding.h"

namespace ef {

EF_REGISTER_COMPONENT(Rigidbody)

Rigidbody::Rigidbody() = default;

// Defined here because the unique_ptr needs the complete RigidbodyBinding to delete it, and the
// header only forward-declares it.
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() {
    if (!_binding) return;
    // Must run before RemoveBody: the getters still read Bullet here, and without a binding they
    // return these fields.
    _velocity = GetVelocity();
    _angularVelocity = GetAngularVelocity();
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveBody(this);
}

void Rigidbody::SettingsChanged() {
    if (_binding)
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->ApplyBodySettings(this, false);
}

void Rigidbody::SetMass(float kilograms) {
    _mass = kilograms;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    _drag = drag;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = drag;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    SettingsChanged();
}

void Rigidbody::SetConstraints(int constraints) {
    _constraints = constraints;
    SettingsChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Leaving early also keeps a repeated SetKinematic(false) from wiping the held velocities of a
    // dynamic body.
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    if (!kinematic) _velocity = _angularVelocity = Vec3::Zero;
    if (_binding)
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->ApplyBodySettings(this, true);
}

Vector3 Rigidbody::GetVelocity() const {
    return _binding ? bt::ToGlm(_binding->body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const Vector3& metresPerSecond) {
    _velocity = metresPerSecond;
    if (!_binding || _isKinematic) return;
    _binding->body->setLinearVelocity(bt::ToBt(metresPerSecond));
    // Setting a velocity does not wake a sleeping body in Bullet, so it would stay put without
    // this.
    _binding->body->activate(true);
}

Vector3 Rigidbody::GetAngularVelocity() const {
    return _binding ? bt::ToGlm(_binding->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
    _angularVelocity = radiansPerSecond;
    if (!_binding || _isKinematic) return;
    _binding->body->setAngularVelocity(bt::ToBt(radiansPerSecond));
    _binding->body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!_binding || _isKinematic) return;
    btRigidBody& body = *_binding->body;
    btVector3 f = bt::ToBt(force);
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        // Force is mass times acceleration: 3 m/s² on 2 kg becomes 6 N. The floor keeps a zero or
        // negative mass from cancelling or reversing the push.
        case ForceMode::Acceleration: body.applyCentralForce(f * std::max(_mass, 1e-4f)); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        // setLinearVelocity ignores the linear factor, unlike applyCentralImpulse, so it is
        // multiplied in here: a change of (1, 2, 0) under factor (1, 0, 1) adds (1, 0, 0).
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor()); break;
    }
    body.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
    if (!_binding || _isKinematic) return;
    btRigidBody& body = *_binding->body;
    // Bullet wants the offset from the centre of mass, not a world point. A force applied exactly
    // there has a zero arm and causes no spin.
    btVector3 arm = bt::ToBt(worldPosition) - body.getCenterOfMassPosition();
    btVector3 f = bt::ToBt(force);
    switch (mode) {
        case ForceMode::Force: body.applyForce(f, arm); break;
        case ForceMode::Acceleration: body.applyForce(f * std::max(_mass, 1e-4f), arm); break;
        case ForceMode::Impulse: body.applyImpulse(f, arm); break;
        // Scaled by mass because an impulse is divided by it again: a change of 3 m/s on 2 kg is
        // an impulse of 6. The arm adds spin as well.
        case ForceMode::VelocityChange: body.applyImpulse(f * std::max(_mass, 1e-4f), arm); break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!_binding || _isKinematic) return;
    btRigidBody& body = *_binding->body;
    btVector3 t = bt::ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        // Mass-free modes turn the torque into an angular acceleration or velocity change.
        case ForceMode::Acceleration: body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t); break;
        // The angular factor is applied by hand, as setAngularVelocity takes its value unfiltered.
        case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor()); break;
    }
    body.activate(true);
}

void Rigidbody::MovePosition(const Vector3& worldPosition) {
    if (!_binding) {
        GetTransform()->SetPosition(worldPosition);
        return;
    }
    _binding->movePosition = worldPosition;
    // Position and rotation have separate flags, so both can wait together; a second MovePosition
    // before the sync replaces the first target.
    _binding->movePositionPending = true;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->NoteMovePending(this);
}

void Rigidbody::MoveRotation(const Quaternion& worldRotation) {
    if (!_binding) {
        GetTransform()->SetRotation(worldRotation);
        return;
    }
    _binding->moveRotation = worldRotation;
    _binding->moveRotationPending = true;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->NoteMovePending(this);
}

Vector3 Rigidbody::GetPosition() const { return GetTransform()->GetPosition(); }

void Rigidbody::SetPosition(const Vector3& worldPosition) {
    // The transform goes first because TeleportBody takes the pose from the object.
    GetTransform()->SetPosition(worldPosition);
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->TeleportBody(this);
}

Quaternion Rigidbody::GetRotation() const { return GetTransform()->GetRotation(); }

void Rigidbody::SetRotation(const Quaternion& worldRotation) {
    GetTransform()->SetRotation(worldRotation);
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->TeleportBody(this);
}

Vector3 Rigidbody::GetWorldCenterOfMass() const {
    if (!_binding) return GetPosition();
    const Transform* t = GetTransform();
    // The offset is turned by the rotation but not scaled: at (1, 0, 0), rotated 90° about z, an
    // offset of (2, 0, 0) gives (1, 2, 0).
    return t->GetPosition() + t->GetRotation() * bt::ToGlm(_binding->comOffset.getOrigin());
}

bool Rigidbody::IsSleeping() const { return _binding && _binding->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (!_binding || _isKinematic) return;
    // Velocities are cleared first, otherwise the body would resume its old motion when woken.
    _binding->body->setLinearVelocity(btVector3(0, 0, 0));
    _binding->body->setAngularVelocity(btVector3(0, 0, 0));
    _binding->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_binding) _binding->body->activate(true);
}

}  // namespace ef
