#pragma once
// One point of a patrol route, on a child of the route's object. The route links the
// waypoints into a loop at creation; guards mark the waypoint they walk to and the one
// they came from as occupied, so guards sharing a route keep out of each other's way.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class PatrollingWaypoint : public ef::Behaviour {
    EF_COMPONENT(PatrollingWaypoint, ef::Behaviour)
public:
    PatrollingWaypoint* NextWaypoint() const { return _nextWaypoint.Get(); }
    PatrollingWaypoint* PreviousWaypoing() const { return _previousWaypoint.Get(); }
    ef::Vector3 Position() const { return GetTransform()->GetPosition(); }
    bool IsOccupied() const { return _isOccupied; }

    /// Marks this waypoint and the one before it.
    void SetOccupationState(bool value);
    /// Links `waypoint` after this one (and this one before it).
    void SetNextWaypoint(PatrollingWaypoint* waypoint);
    void SetPreviousWaypoint(PatrollingWaypoint* waypoint) { _previousWaypoint = waypoint; }

private:
    ef::Ref<PatrollingWaypoint> _nextWaypoint;
    ef::Ref<PatrollingWaypoint> _previousWaypoint;
    bool _isOccupied = false;
};

}  // namespace game
