/*
 * Supplies the tip zone's two conditions: the head is recognised by its object's name, and the
 * prison must still stand.
 */
#include "game/level/PrisonObstacle.h"

#include "engine/core/GameObject.h"
#include "game/level/OctopusPrison.h"

namespace game {

EF_REGISTER_COMPONENT(PrisonObstacle)

void PrisonObstacle::Reflect(ef::TypeBuilder<PrisonObstacle>& t) {
    t.Field("_tipCooldown", &PrisonObstacle::_tipCooldown);
}

bool PrisonObstacle::IsHead(const ef::GameObject& other) const { return other.GetName() == HeadTriggerName; }

bool PrisonObstacle::TipWanted() const {
    // A zone with no prison found this way keeps its tip.
    const OctopusPrison* prison = GetGameObject()->GetComponentInParent<OctopusPrison>();
    return !prison || prison->IsAlive();
}

}  // namespace game
