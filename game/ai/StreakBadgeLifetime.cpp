/*
 * Destroys its own game object after a wait that begins when the component is enabled.
 */
#include "game/ai/StreakBadgeLifetime.h"

#include "engine/core/GameObject.h"

namespace game {

EF_REGISTER_COMPONENT(StreakBadgeLifetime)

void StreakBadgeLifetime::OnEnable() { StartCoroutine(Expire()); }

ef::Routine StreakBadgeLifetime::Expire() {
    co_await ef::WaitForSeconds(_lifeTime);
    ef::Object::Destroy(GetGameObject());
}

}  // namespace game
