#pragma once
// A body moved by the physics step: dynamic (gravity, forces, contacts) or kinematic
// (moved by its transform or MovePosition, pushing dynamic bodies out of its way).
//
// The solid colliders on its object and below it (down to the next Rigidbody) make up
// its shape; their trigger colliders ride along. After every physics step a dynamic
// body writes its pose into its transform; setting the transform of a dynamic body in
// between teleports it (keeping its velocity). Velocities are world-space, angular
// ones in radians per second. Main thread only, like all of the physics module.
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace ef {

struct RigidbodyBinding;

class Rigidbody final : public Component {
    EF_COMPONENT(Rigidbody, Component)
public:
    Rigidbody();
    ~Rigidbody() override;
    static void Reflect(TypeBuilder<Rigidbody>& t) {
        t.Field("_mass", &Rigidbody::_mass)
            .Field("_drag", &Rigidbody::_drag)
            .Field("_angularDrag", &Rigidbody::_angularDrag)
            .Field("_useGravity", &Rigidbody::_useGravity)
            .Field("_isKinematic", &Rigidbody::_isKinematic)
            .Field("_constraints", &Rigidbody::_constraints);
    }

    float GetMass() const { return _mass; }
    void SetMass(float kilograms);
    /// Linear damping: velocity shrinks by about drag × v per second.
    float GetDrag() const { return _drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    /// Takes effect at once; a body turned dynamic starts from rest (set a velocity after).
    void SetKinematic(bool kinematic);
    /// RigidbodyConstraints bits.
    int GetConstraints() const { return _constraints; }
    void SetConstraints(int constraints);

    Vector3 GetVelocity() const;
    void SetVelocity(const Vector3& metresPerSecond);
    Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    /// Ignored by kinematic bodies and bodies not in the world.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    /// Moves the body to the pose during the next physics step; the transform follows
    /// after the step. A kinematic body moved so pushes what it meets.
    void MovePosition(const Vector3& worldPosition);
    void MoveRotation(const Quaternion& worldRotation);
    /// The object's world pose; setting it teleports the body now.
    Vector3 GetPosition() const;
    void SetPosition(const Vector3& worldPosition);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Vector3 GetWorldCenterOfMass() const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    // --- Used inside the physics module ---
    RigidbodyBinding* Binding() const { return _binding.get(); }
    std::unique_ptr<RigidbodyBinding>& BindingSlot() { return _binding; }
    /// Velocities held while the body is out of the world, applied when it enters.
    Vector3 HeldVelocity() const { return _velocity; }
    Vector3 HeldAngularVelocity() const { return _angularVelocity; }

private:
    void SettingsChanged();

    float _mass = 1;            ///< kilograms
    float _drag = 0;            ///< per second
    float _angularDrag = 0.05f; ///< per second
    bool _useGravity = true;
    bool _isKinematic = false;
    int _constraints = RigidbodyConstraintsNone;
    Vector3 _velocity{0};
    Vector3 _angularVelocity{0};
    std::unique_ptr<RigidbodyBinding> _binding;
};

}  // namespace ef
