#include "game/level/PrisonObstacle.h"

#include "engine/core/GameObject.h"

namespace game {

EF_REGISTER_COMPONENT(PrisonObstacle)

void PrisonObstacle::Reflect(ef::TypeBuilder<PrisonObstacle>& t) {
    t.Field("_tipCooldown", &PrisonObstacle::_tipCooldown);
}

bool PrisonObstacle::IsHead(const ef::GameObject& other) const { return other.GetName() == HeadTriggerName; }

}  // namespace game
