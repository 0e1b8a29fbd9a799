/*
 * Cycles an effect between its pool and the scene. SetPool comes first and caches the particles;
 * Rebind then shows the effect, restarts them and starts the return timer. BackToPool ends the
 * cycle, whether the timer or other code calls it.
 */
#include "game/framework/SimpleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/IPool.h"
#include "game/framework/TrashCollector.h"

namespace game {

EF_REGISTER_COMPONENT(SimpleEffect)

void SimpleEffect::Reflect(ef::TypeBuilder<SimpleEffect>& t) {
    t.Field("_returnToPoolTime", &SimpleEffect::_returnToPoolTime).Method("BackToPool", &SimpleEffect::BackToPool);
}

void SimpleEffect::SetPool(IPool* pool) {
    _pool = pool;
    ef::ParticleSystem* particles = GetComponent<ef::ParticleSystem>();
    if (!particles) particles = GetGameObject()->GetComponentInChildren<ef::ParticleSystem>(true);
    _particleSystem = particles;
    // Keeps a fresh copy from playing while it waits for its first Rebind.
    if (particles) particles->Stop(true);
}

void SimpleEffect::Rebind() {
    ef::Transform* t = GetTransform();
    t->SetPosition(ef::Vector3(0));
    if (ef::Transform* trash = TrashCollector::Node()) t->SetParent(trash, true);
    GetGameObject()->SetActive(true);
    if (ef::ParticleSystem* particles = _particleSystem.Get()) {
        particles->SetTime(0);
        particles->Stop(true);
        particles->Play();
    }
    if (_returnToPoolTime > 0) StartCoroutine(CorReturnToPool());
    _inPool = false;
}

// Being virtual, it lets a derived effect choose another moment to return; Rebind starts whichever
// override applies.
ef::Routine SimpleEffect::CorReturnToPool() {
    co_await ef::WaitForSeconds(_returnToPoolTime);
    BackToPool();
}

void SimpleEffect::BackToPool() {
    if (IsDestroyPending()) return;
    // An early return must cancel the timer, or it would call BackToPool again and the pool would
    // throw on an element that is already free.
    StopAllCoroutines();
    if (ef::Transform* trash = TrashCollector::Node()) GetTransform()->SetParent(trash, true);
    GetGameObject()->SetActive(false);
    // The flag goes first: a pool that refuses a second return leaves it set as it was.
    if (_pool) _pool->AddElement(this);
    _inPool = true;
}

}  // namespace game
