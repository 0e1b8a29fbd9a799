#pragma once
// Base of the colliders: the shape of a game object for contacts, triggers and queries.
//
// A collider follows its object's transform (position, rotation, lossy scale). It
// belongs to the nearest Rigidbody on its object or above it; without one it is static
// (moving its object still moves it, before the next physics step or query). A trigger
// collider does not block: it reports overlaps through OnTriggerEnter/Stay/Exit. The
// collision layer is the object's layer. Disabling the component, deactivating its
// object or destroying either ends every contact and overlap at once, with the exit
// callbacks on both sides.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace ef {

class Rigidbody;
struct ColliderBinding;
struct ColliderShape;

class Collider : public Component {
    EF_COMPONENT(Collider, Component)
public:
    Collider();
    ~Collider() override;
    static void Reflect(TypeBuilder<Collider>& t) { t.Field("_isTrigger", &Collider::_isTrigger); }

    bool IsTrigger() const { return _isTrigger; }
    /// Switching at run time is fine (a prop in the grabber's hand becomes a trigger).
    void SetIsTrigger(bool trigger);
    /// The body this collider moves with, or nullptr for a static collider.
    Rigidbody* GetAttachedRigidbody() const;
    /// World-space box around the shape; empty at the object's position while the
    /// collider is not in the world (disabled, inactive).
    Bounds GetBounds() const;
    /// The point of the shape nearest to `position` (the position itself when inside).
    /// A concave mesh answers with the nearest point of its bounds.
    Vector3 ClosestPoint(const Vector3& position) const;

    void OnEnable() final;
    void OnDisable() final;

    // --- Used inside the physics module ---
    /// The shape in the collider's own frame (ShapeCenter at the origin), sized for the
    /// object's lossy scale; `mustBeConvex` when it rides a body or is a trigger.
    virtual ColliderShape MakeShape(const Vector3& lossyScale, bool mustBeConvex) const = 0;
    /// Offset of the shape from the object's pivot, in the object's unscaled local frame.
    virtual Vector3 ShapeCenter() const { return Vec3::Zero; }
    /// Cubic metres at that scale; weights the centre of mass of a body's colliders.
    virtual float ShapeVolume(const Vector3& lossyScale) const = 0;
    /// A capsule that keeps standing up whatever its object's rotation (the controller).
    virtual bool IsUpright() const { return false; }
    ColliderBinding* Binding() const { return _binding.get(); }
    std::unique_ptr<ColliderBinding>& BindingSlot() { return _binding; }

protected:
    /// Subclasses call this after changing a size: the world rebuilds the shape.
    void ShapeChanged();
    bool _isTrigger = false;

private:
    std::unique_ptr<ColliderBinding> _binding;
};

}  // namespace ef
