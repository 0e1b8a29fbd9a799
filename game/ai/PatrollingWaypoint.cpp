/*
 * Keeps the two-way links and occupation marks that guards on a route share.
 */
#include "game/ai/PatrollingWaypoint.h"

namespace game {

EF_REGISTER_COMPONENT(PatrollingWaypoint)

void PatrollingWaypoint::SetOccupationState(bool value) {
    _isOccupied = value;
    // Sets the flag directly; calling SetOccupationState here would recurse round the loop without
    // end.
    if (PatrollingWaypoint* previous = _previousWaypoint.Get()) previous->_isOccupied = value;
}

void PatrollingWaypoint::SetNextWaypoint(PatrollingWaypoint* waypoint) {
    _nextWaypoint = waypoint;
    if (waypoint) waypoint->SetPreviousWaypoint(this);
}

}  // namespace game
