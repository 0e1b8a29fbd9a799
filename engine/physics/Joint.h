#pragma once
// Base of the joints: ties the Rigidbody on this object to `connectedBody` (or to a
// fixed point in the world when that is empty) at `anchor`, in this object's local
// frame. The joint connects as soon as both bodies are in the world, and again after a
// body is rebuilt or re-enabled; where the connected body sits relative to the anchor is
// taken the first time it connects. The bodies of a joint do not collide with each other
// unless `enableCollision`.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace ef {

class Rigidbody;
struct JointBinding;

class Joint : public Component {
    EF_COMPONENT(Joint, Component)
public:
    Joint();
    ~Joint() override;
    static void Reflect(TypeBuilder<Joint>& t) {
        t.Field("_connectedBody", &Joint::_connectedBody)
            .Field("_anchor", &Joint::_anchor)
            .Field("_axis", &Joint::_axis)
            .Field("_enableCollision", &Joint::_enableCollision);
    }

    Rigidbody* GetConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    Vector3 GetAnchor() const { return _anchor; }
    void SetAnchor(const Vector3& localAnchor);
    /// The joint's main axis in this object's local frame (the twist or hinge axis).
    Vector3 GetAxis() const { return _axis; }
    void SetAxis(const Vector3& localAxis);
    bool GetEnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);
    /// Whether the Bullet constraint exists now.
    bool IsConnected() const;

    void OnEnable() final;
    void OnDisable() final;

    // --- Used inside the physics module ---
    /// The constraint between `body` and `other` (Bullet's fixed body for the world),
    /// with the joint frames given in their centre-of-mass frames.
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& body, btRigidBody& other,
                                                               const btTransform& frameInBody,
                                                               const btTransform& frameInOther) const = 0;
    /// Rotation of the joint frame in this object's frame: X along the axis, Y toward
    /// `secondary` (made perpendicular).
    Quaternion FrameRotation(const Vector3& secondary) const;
    /// The joint frame's rotation in this object's frame for this kind of joint.
    virtual Quaternion LocalFrameRotation() const = 0;
    /// A connected body was set and has been destroyed since: the joint stays apart.
    bool ConnectedBodyLost() const { return _connectedBody.RawUnchecked() && !_connectedBody; }
    JointBinding* Binding() const { return _binding.get(); }
    std::unique_ptr<JointBinding>& BindingSlot() { return _binding; }

protected:
    /// Limits changed: rebuild the constraint.
    void SettingsChanged();

    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor{0};
    Vector3 _axis{1, 0, 0};
    bool _enableCollision = false;

private:
    std::unique_ptr<JointBinding> _binding;
};

}  // namespace ef
