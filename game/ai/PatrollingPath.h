#pragma once
// A patrol route: the waypoints on the children of its object, in child order, linked
// into a loop at creation. Several guards may share it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class PatrollingWaypoint;

class PatrollingPath : public ef::Behaviour {
    EF_COMPONENT(PatrollingPath, ef::Behaviour)
public:
    const std::vector<ef::Ref<PatrollingWaypoint>>& Waypoints() const { return _waypoints; }

    /// The nearest waypoint to `origin` (the earliest of equally near ones); when it is
    /// occupied, a uniformly random other one. Null for an empty route.
    PatrollingWaypoint* GetClosestWaypoint(ef::Vector3 origin) const;

    /// Builds the loop; an empty route logs its warning and stays empty.
    void Awake() override;

private:
    std::vector<ef::Ref<PatrollingWaypoint>> _waypoints;
};

}  // namespace game
