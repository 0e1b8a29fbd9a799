#pragma once
// How a grabbed thing (a guard, a prop) joins the tentacle: it glides from where it is
// onto the grab point over a set time, following the point as it moves, then rides it as
// a child, pinned to the point every physics step until the routine is stopped.
#include "engine/routine/Routine.h"

namespace ef {
class Transform;
}

namespace game {

class GrabPointGlide {
public:
    /// The routine, for StartCoroutine on the grabbed thing's component. Ends early when
    /// the grab point is destroyed.
    static ef::Routine MoveOnto(ef::Transform* self, ef::Transform* grabPoint, float duration);
};

}  // namespace game
