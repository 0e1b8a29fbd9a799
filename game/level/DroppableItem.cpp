/*
 * Moves a dropped item from its throw to its pickup and pays its price once. Throw and Twist leave
 * the motion to physics; Pull starts a routine that takes the body over, carries the item to the
 * target, announces the pickup, pays and hides it. The in-process and paid flags link that routine
 * to OnDestroy, which settles a pull that was cut short.
 */
#include "game/level/DroppableItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/level/ItemInfo.h"

namespace game {

EF_REGISTER_COMPONENT(DroppableItem)

void DroppableItem::Reflect(ef::TypeBuilder<DroppableItem>& t) {
    t.Field("_rigidbody", &DroppableItem::_rigidbody)
        .Field("_trail", &DroppableItem::_trail)
        .Field("_info", &DroppableItem::_info);
}

void DroppableItem::Throw(const ef::Vector3& pushForce) {
    ef::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    // A kinematic body ignores forces, so this has to come before the impulse. Twist does not do
    // it, so a kinematic item must be thrown first.
    body->SetKinematic(false);
    body->AddForce(pushForce, ef::ForceMode::Impulse);
}

void DroppableItem::Twist(float torqueForce) {
    if (ef::Rigidbody* body = _rigidbody.Get()) body->AddTorque(GetTransform()->Up() * torqueForce, ef::ForceMode::Impulse);
}

void DroppableItem::Pull(ef::Transform* target, float force, float thresholdDistance, float delay) {
    StartCoroutine(PullRoutine(ef::Ref<ef::Transform>(target), force, thresholdDistance, delay));
}

ef::Routine DroppableItem::PullRoutine(ef::Ref<ef::Transform> target, float force, float thresholdDistance,
                                       float delay) {
    // Set before the delay, so an item destroyed while still waiting is paid for too.
    _inProcess = true;
    co_await ef::WaitForSeconds(delay);
    ef::Rigidbody* body = _rigidbody.Get();
    // Read before the body turns kinematic; from then on the loop moves the item and physics does
    // not.
    ef::Vector3 velocity = body ? body->GetVelocity() : ef::Vector3(0);
    float timer = 0;
    if (body) body->SetKinematic(true);
    ef::Transform* t = GetTransform();
    // The throw's speed dies out while the pull takes over, so the item curves in.
    while (target && glm::dot(target->GetPosition() - t->GetPosition(), target->GetPosition() - t->GetPosition()) >=
                         thresholdDistance * thresholdDistance) {
        co_await ef::WaitForFixedUpdate();
        // The target can vanish during the wait. The item then counts as picked where it is, and
        // is paid for and hidden as usual.
        if (!target) break;
        const float step = ef::Time::FixedDeltaTime();
        timer += step;
        velocity = ef::Math::MoveTowards(velocity, ef::Vector3(0), std::clamp(timer / DecelerationTime, 0.0f, DecelerationTime));
        // Here force is a distance per physics step, not per second: at 0.2 with a step of 0.02 s
        // the item closes in at 10 m/s, plus what is left of the throw.
        t->SetPosition(ef::Math::MoveTowards(t->GetPosition(), target->GetPosition(), force) + velocity * step);
    }
    _picked.Invoke();
    // Paid before the item hides: hiding it ends this routine.
    Pay();
    _inProcess = false;
    GetGameObject()->SetActive(false);
}

void DroppableItem::Pay() {
    // Both the end of the pull and OnDestroy can call this; the flag keeps the price from being
    // added twice.
    if (_paid) return;
    _paid = true;
    ProgressObserver* progress = ProgressObserver::Instance();
    ItemInfo* info = _info.Get();
    if (!progress || !info) return;
    progress->AddCurrency(CurrencyType::Money, info->Price());
    ProgressObserver::Save();
}

void DroppableItem::OnDisable() {
    // Drops the old points, so an item shown again elsewhere does not draw a streak from its last
    // place.
    if (ef::TrailRenderer* trail = _trail.Get()) trail->Clear();
}

void DroppableItem::OnDestroy() {
    // Leaving the level mid-pull still pays what was on its way.
    if (_inProcess) Pay();
}

}  // namespace game
