#pragma once
// A box volume on the tentacle that is on only during the slap: between the attack
// animation's SetAttackTrue and SetAttackFalse events. A living guard's bone it touches
// kills the guard and pushes its bones along _direction; the prison it touches loses one
// point. Each hit gives a haptic tick, an info log line and the DamageApplyed event.
#include "engine/core/Ref.h"
#include "game/framework/CollisionObject.h"
#include "game/framework/Handlers.h"
#include "game/framework/Layers.h"

namespace ef {
class BoxCollider;
}

namespace game {

class PlayerDamageTrigger : public CollisionObject {
    EF_COMPONENT(PlayerDamageTrigger, CollisionObject)
public:
    static void Reflect(ef::TypeBuilder<PlayerDamageTrigger>& t);

    static constexpr int GuardBoneLayer = Layers::GuardBone;
    static constexpr const char* EnemyHitMessage = "Haptics enemy hit";
    static constexpr const char* PrisonHitMessage = "Haptics prison hit";

    /// Raised after each hit.
    SimpleHandler::Access& DamageApplyed() { return _damageApplyed; }

    /// Switches the box collider, and the visualizer when there is one.
    void SetActive(bool value);
    bool IsActive() const;
    void SetHitForce(float force) { _hitForce = force; }
    float HitForce() const { return _hitForce; }

    void Awake() override;
    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) override;

    // Tunables, set in the scene.
    ef::Ref<ef::Transform> _direction;  ///< its forward axis is the hit direction; this node when unset
    ef::Ref<ef::GameObject> _visualizator;  ///< shown while the trigger is on; may be absent
    float _hitForce = 0;

private:
    /// The hit's log line, or null when `object` is nothing this trigger hurts.
    const char* Hit(ef::GameObject* object, const ef::Vector3& contactPoint);
    static void ShowHitEffect(const ef::Vector3& worldPoint);

    SimpleHandler _damageApplyed;
    ef::Ref<ef::BoxCollider> _boxCollider;
};

}  // namespace game
