/*
 * Averages a group's points once at start, and later picks one of them at random. The average does
 * not follow points that move afterwards, while a pick reads the live position.
 */
#include "game/ai/SecurityPointsGroup.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

EF_REGISTER_COMPONENT(SecurityPointsGroup)

void SecurityPointsGroup::Start() {
    ef::Vector3 sum(0.0f);
    int count = 0;
    for (const auto& point : _points)
        if (ef::Transform* t = point.Get()) {
            // Empty slots are left out of both sum and count, so they do not drag the average.
            sum += t->GetPosition();
            ++count;
        }
    if (count == 0) {
        ef::Log::Error("SecurityPointsGroup on '" + GetGameObject()->GetName() + "': _points holds no point; cameras send guards to the group's own position");
        _generalPosition = GetTransform()->GetPosition();
        return;
    }
    _generalPosition = sum / static_cast<float>(count);
}

ef::Vector3 SecurityPointsGroup::GetRandomPoint() const {
    if (_points.empty()) return GetTransform()->GetPosition();
    const auto& pick = _points[static_cast<size_t>(ef::Random::Range(0, static_cast<int>(_points.size())))];
    // An empty slot still takes part in the draw and yields this object's position: one empty slot
    // among four does so a quarter of the time.
    return pick ? pick->GetPosition() : GetTransform()->GetPosition();
}

}  // namespace game
