/*
 * Filters contacts down to the wanted head and shows the subclass's tip, then blocks further tips
 * until the cooldown has run out.
 */
#include "game/level/HeadTipTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace game {

EF_REGISTER_COMPONENT(HeadTipTrigger)

void HeadTipTrigger::OnCollision(ef::Collider* collider, bool, const ef::Vector3&) {
    if (!collider) return;
    const ef::GameObject& other = *collider->GetGameObject();
    if (other.GetLayer() != TentacleLayer || !IsHead(other) || !TipWanted()) return;
    const double now = ef::Time::TimeSinceStart();
    if (now < _timeNextTip) return;
    // Only a shown tip starts the wait: at 12 seconds with a cooldown of 5, the next can show from
    // 17.
    _timeNextTip = now + Cooldown();
    InterfaceLink::ShowTip(Tip(), TipSeconds());
}

}  // namespace game
