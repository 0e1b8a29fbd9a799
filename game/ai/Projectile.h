#pragma once
// A pooled shot. The pool hands it out (Rebind), a gun charges it, and it ends on its
// first contact or when its lifetime runs out; one second after that it goes back to
// its pool. Subclasses say how it flies and what an ending does.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/framework/CollisionObject.h"
#include "game/framework/Handlers.h"
#include "game/framework/IPoolElement.h"

namespace game {

class IPool;
class Player;

class Projectile : public CollisionObject, public IPoolElement {
    EF_COMPONENT(Projectile, CollisionObject)
public:
    static void Reflect(ef::TypeBuilder<Projectile>& t);

    SimpleHandler::Access& Killed() { return _killed; }
    bool IsAlive() const { return _isAlive; }
    int Damage() const { return _damage; }

    void BackToPool() override;
    void Rebind() override;
    void SetPool(IPool* pool) override { _pool = pool; }
    void SetDamage(int damage) { _damage = damage; }
    void SetPushForce(float pushForce);

    /// Launch from `startPoint` along `vecotor`.
    virtual void Charge(ef::Vector3 startPoint, ef::Vector3 vecotor) {}
    virtual void Charge(ef::Vector3 startPoint, ef::Transform* target) {}
    /// The shot ends; `player` is the octopus when that is what it struck.
    virtual void OnTargetReached(Player* player) {}
    virtual void Kill();

    // Tunables.
    float _speed = 10;    ///< metres per second
    float _lifeTime = 2;  ///< seconds

protected:
    Projectile() = default;
    void CallKilled();

    float _pushForce = 0;
    bool _disconnetable = false;
    IPool* _pool = nullptr;
    int _damage = 0;

private:
    SimpleHandler _killed;
    bool _isAlive = true;
};

}  // namespace game
