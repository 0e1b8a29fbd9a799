#include "game/level/PrisonObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/level/InterfaceLink.h"

namespace game {

EF_REGISTER_COMPONENT(PrisonObstacle)

void PrisonObstacle::Reflect(ef::TypeBuilder<PrisonObstacle>& t) {
    t.Field("_tipCooldown", &PrisonObstacle::_tipCooldown);
}

void PrisonObstacle::OnCollision(ef::Collider* collider, bool, const ef::Vector3&) {
    if (!collider) return;
    ef::GameObject* other = collider->GetGameObject();
    if (other->GetLayer() != TentacleLayer) return;
    const double now = ef::Time::TimeSinceStart();
    if (now < _timeNextInteract || other->GetName() != HeadTriggerName) return;
    InterfaceLink::ShowTip(LevelTip::KillEnemies, TipSeconds);
    _timeNextInteract = now + _tipCooldown;
}

}  // namespace game
