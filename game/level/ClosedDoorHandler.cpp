#include "game/level/ClosedDoorHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/level/InterfaceLink.h"

namespace game {

EF_REGISTER_COMPONENT(ClosedDoorHandler)

void ClosedDoorHandler::Reflect(ef::TypeBuilder<ClosedDoorHandler>& t) {
    t.Field("_handleDelay", &ClosedDoorHandler::_handleDelay);
}

void ClosedDoorHandler::OnCollision(ef::Collider* collider, bool, const ef::Vector3&) {
    if (!collider || collider->GetGameObject()->GetLayer() != TentacleLayer || !collider->CompareTag(HeadTag)) return;
    const double now = ef::Time::TimeSinceStart();
    if (now < _timeNextHandle) return;
    _timeNextHandle = now + _handleDelay;
    InterfaceLink::ShowTip(LevelTip::FindButton, TipSeconds);
}

}  // namespace game
