/*
 * Holds the settings shared by the joints and keeps PhysicsWorld informed of them. Enabling
 * registers the joint, and each setter stores its value first, then asks the world to reconnect
 * through SettingsChanged, which does nothing while there is no binding.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/JointBinding.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace ef {

EF_REGISTER_COMPONENT(Joint)

Joint::Joint() = default;

// Defined here because the unique_ptr needs the complete JointBinding to delete it.
Joint::~Joint() = default;

void Joint::OnEnable() { PhysicsWorld::Get().AddJoint(this); }

void Joint::OnDisable() {
    if (_binding)
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveJoint(this);
}

bool Joint::IsConnected() const { return _binding && _binding->constraint; }

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = Ref<Rigidbody>(body);
    // The kept frame was measured for the old body; clearing the flag lets the next connection
    // take a new one.
    if (_binding) _binding->haveConnectedFrame = false;
    SettingsChanged();
}

void Joint::SetAnchor(const Vector3& localAnchor) {
    _anchor = localAnchor;
    if (_binding) _binding->haveConnectedFrame = false;
    SettingsChanged();
}

void Joint::SetAxis(const Vector3& localAxis) {
    _axis = localAxis;
    if (_binding) _binding->haveConnectedFrame = false;
    SettingsChanged();
}

void Joint::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    SettingsChanged();
}

void Joint::SettingsChanged() {
    if (_binding)
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->ReconnectJoint(this);
}

Quaternion Joint::FrameRotation(const Vector3& secondary) const {
    Vector3 x = glm::length(_axis) > 1e-6f ? glm::normalize(_axis) : Vec3::Right;
    // Removes the part of `secondary` along x: with x = (1, 0, 0), (1, 1, 0) becomes (0, 1, 0).
    Vector3 y = secondary - x * glm::dot(secondary, x);
    if (glm::length(y) < 1e-6f) {
        // Any perpendicular will do when the two axes are parallel.
        y = std::abs(x.y) < 0.9f ? Vec3::Up : Vec3::Forward;
        y -= x * glm::dot(y, x);
    }
    y = glm::normalize(y);
    Vector3 z = glm::cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace ef
