/*
 * Blends from the pose held at the start to the grab point's current pose, one physics step at a
 * time, then parents the thing and zeroes its local pose each step.
 */
#include "game/ai/GrabPointGlide.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ef::Routine GrabPointGlide::MoveOnto(ef::Transform* self, ef::Transform* grabPoint, float duration) {
    ef::Ref<ef::Transform> point(grabPoint);
    ef::Ref<ef::Transform> me(self);
    const ef::Vector3 startPosition = self->GetPosition();
    const ef::Quaternion startRotation = self->GetRotation();
    // Keeps the division below from meeting zero. With a 0.02 s step, 0.001 gives t = 20, clamped
    // to 1, so the glide lands in one step.
    duration = std::max(duration, 0.001f);
    for (float t = 0; t <= 1;) {
        // Either object may be destroyed during a wait, so both are tested again after it.
        if (!point || !me) co_return;
        t += ef::Time::FixedDeltaTime() / duration;
        const float c = std::clamp(t, 0.0f, 1.0f);
        me->SetPosition(glm::mix(startPosition, point->GetPosition(), c));
        me->SetRotation(glm::slerp(startRotation, point->GetRotation(), c));
        co_await ef::WaitForFixedUpdate{};
    }
    if (!point || !me) co_return;
    me->SetParent(point.Get(), true);
    while (point && me) {
        me->SetLocalPosition(ef::Vector3(0.0f));
        me->SetLocalRotation(ef::Quaternion(1, 0, 0, 0));
        co_await ef::WaitForFixedUpdate{};
    }
}

}  // namespace game
