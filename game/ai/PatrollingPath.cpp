/*
 * Collects the waypoints of a route when it wakes and later picks the one at which a guard should
 * join it. The choice favours distance and turns to chance only when the nearest point is taken.
 */
#include "game/ai/PatrollingPath.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ai/PatrollingWaypoint.h"

namespace game {

EF_REGISTER_COMPONENT(PatrollingPath)

void PatrollingPath::Awake() {
    const std::vector<ef::Transform*>& children = GetTransform()->Children();
    if (children.empty()) {
        ef::Log::Warning("Маршрут " + GetGameObject()->GetName() + " пустой. Для корректной работы его нужно заполнить/удалить.");
        // With no waypoints stored, GetClosestWaypoint returns null and the caller has to cope.
        return;
    }
    const size_t count = children.size();
    size_t i = 0;
    for (ef::Transform* child : children) {
        auto* waypoint = child->GetGameObject()->GetComponent<PatrollingWaypoint>();
        if (!waypoint) continue;
        _waypoints.emplace_back(waypoint);
        ef::Transform* next = children[i + 1 == count ? 0 : i + 1];
        waypoint->SetNextWaypoint(next->GetGameObject()->GetComponent<PatrollingWaypoint>());
        ++i;
    }
}

PatrollingWaypoint* PatrollingPath::GetClosestWaypoint(ef::Vector3 origin) const {
    std::vector<PatrollingWaypoint*> live;
    // Destroyed waypoints are left out, so the indices below refer to this list and not to
    // _waypoints.
    for (const auto& ref : _waypoints)
        if (PatrollingWaypoint* w = ref.Get()) live.push_back(w);
    if (live.empty()) return nullptr;
    size_t best = 0;
    float bestDistance = glm::distance(live[0]->Position(), origin);
    for (size_t i = 1; i < live.size(); ++i) {
        const float d = glm::distance(live[i]->Position(), origin);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    // A lone waypoint is returned even when occupied, as there is no other to offer.
    if (!live[best]->IsOccupied() || live.size() == 1) return live[best];
    live.erase(live.begin() + static_cast<std::ptrdiff_t>(best));
    // The others are not tested for occupation, so the pick may be taken too. With four live
    // points, three remain and the index must be 0 to 2, so Range has to exclude its upper bound.
    return live[static_cast<size_t>(ef::Random::Range(0, static_cast<int>(live.size())))];
}

}  // namespace game
