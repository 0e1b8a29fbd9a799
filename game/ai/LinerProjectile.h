#pragma once
// A shot that flies straight at constant speed, one move per physics step. Each step
// first casts a ray over the move against solid colliders, so a fast shot cannot pass
// through a thin wall between two steps; the octopus (trigger volumes only) is met
// through contacts. Ending hides the model, leaves the trail behind to fade where the
// shot ended, and returns the shot to its pool a second later.
#include "engine/core/Ref.h"
#include "game/ai/Projectile.h"
#include "game/framework/CustomCoroutine.h"
#include "game/framework/PositionRotation.h"

namespace ef {
class GameObject;
class ParticleSystem;
}  // namespace ef

namespace game {

class LinerProjectile : public Projectile {
    EF_COMPONENT(LinerProjectile, Projectile)
public:
    static void Reflect(ef::TypeBuilder<LinerProjectile>& t);

    /// Seconds from the end of a shot to its return to the pool.
    static constexpr float ReturnDelay = 1.0f;

    void Awake() override;
    void Rebind() override;
    void Charge(ef::Vector3 startPoint, ef::Vector3 vecotor) override;
    void OnTargetReached(Player* player) override;
    void BackToPool() override;
    /// Does nothing: a straight shot only ends by contact or lifetime.
    void Kill() override {}

    /// Projectiles that reached the octopus since the run began.
    static int HitsOnPlayer() { return _hitsOnPlayer; }

    /// Flying: charged and not yet ended.
    bool IsFlying() const { return _flying.IsProcessing(); }

    // Tunables.
    ef::Ref<ef::ParticleSystem> Trail;
    ef::Ref<ef::GameObject> _model;  ///< what is drawn while flying; hidden at the end
    float _effectBias = 0.2f;        ///< metres ahead of the shot where the hit effect goes
    int ProjectileQueue = 0;         ///< the shot number (all pellets of a shot share it)

protected:
    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) override;
    /// Each physics step of flight, `elapsed` seconds after the charge.
    virtual void FlightStep(float elapsed) {}

private:
    ef::Routine Flight(ef::Vector3 direction);
    ef::Routine LifeTime();
    ef::Routine ReturnToPool();
    void DetachTrail();
    void RestoreTrail();
    /// Whether a speed that moves the shot was set (reported once per shot object).
    bool CheckSpeed();

    PositionRotation _trailDefaultState;
    CustomCoroutine<ef::Vector3> _flying{this, &LinerProjectile::Flight};
    CustomCoroutine<> _lifeTimer{this, &LinerProjectile::LifeTime};
    CustomCoroutine<> _returning{this, &LinerProjectile::ReturnToPool};
    bool _ended = false;
    bool _reportedSpeed = false;

    static int _hitsOnPlayer;
};

}  // namespace game
