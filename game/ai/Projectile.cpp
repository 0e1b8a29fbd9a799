/*
 * Handles the pooled life of a shot: Rebind revives it, Kill announces its end, and BackToPool
 * switches it off and hands it back.
 */
#include "game/ai/Projectile.h"

#include "engine/core/GameObject.h"
#include "game/framework/IPool.h"

namespace game {

EF_REGISTER_COMPONENT(Projectile)

void Projectile::Reflect(ef::TypeBuilder<Projectile>& t) {
    t.Field("_speed", &Projectile::_speed).Field("_lifeTime", &Projectile::_lifeTime).Method("BackToPool", &Projectile::BackToPool);
}

void Projectile::Rebind() {
    _isAlive = true;
    GetGameObject()->SetActive(true);
}

void Projectile::SetPushForce(float pushForce) {
    _pushForce = pushForce;
    _disconnetable = pushForce != 0;
}

void Projectile::BackToPool() {
    StopAllCoroutines();
    GetGameObject()->SetActive(false);
    // A shot with no pool simply stays inactive.
    if (_pool) _pool->AddElement(this);
}

void Projectile::Kill() { CallKilled(); }

void Projectile::CallKilled() {
    // Cleared first, so listeners already see the shot as dead.
    _isAlive = false;
    _killed.Invoke();
}

}  // namespace game
