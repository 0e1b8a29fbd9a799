#pragma once
// One money item of a loot pack: thrown out, then pulled to the octopus, and on arrival
// it vanishes and pays its price into the saved money, once. An item destroyed mid-pull
// (the level is left) still pays.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "game/framework/Handlers.h"

namespace ef {
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace ef

namespace game {

class ItemInfo;

class DroppableItem : public ef::Behaviour {
    EF_COMPONENT(DroppableItem, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<DroppableItem>& t);

    static constexpr float DecelerationTime = 0.3f;  ///< seconds the throw's speed takes to die out

    SimpleHandler::Access& Picked() { return _picked; }
    ItemInfo* Info() const { return _info.Get(); }
    bool InProcess() const { return _inProcess; }
    bool IsPaid() const { return _paid; }

    /// Makes the body dynamic and gives it `pushForce` as one impulse.
    void Throw(const ef::Vector3& pushForce);
    /// Spins it about its up axis by an angular impulse of `torqueForce`.
    void Twist(float torqueForce);
    /// After `delay` seconds flies to `target`, `force` metres per physics step at most,
    /// and pays on coming within `thresholdDistance`.
    void Pull(ef::Transform* target, float force, float thresholdDistance, float delay);

    void OnDisable() override;
    void OnDestroy() override;

    ef::Ref<ef::Rigidbody> _rigidbody;
    ef::Ref<ef::TrailRenderer> _trail;  ///< may be absent
    ef::Ref<ItemInfo> _info;

private:
    ef::Routine PullRoutine(ef::Ref<ef::Transform> target, float force, float thresholdDistance, float delay);
    void Pay();

    SimpleHandler _picked;
    bool _inProcess = false;
    bool _paid = false;
};

}  // namespace game
