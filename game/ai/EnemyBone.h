#pragma once
// The listener on one bone of a guard. From the layer of what the bone touches it tells
// whether its guard is a thrown body landing (the kill counts), a body hitting another
// guard (both kills count, the struck one flies off), or a body crushing the prison.
#include "engine/core/Ref.h"
#include "game/framework/CollisionObject.h"
#include "game/octopus/IEnemyBone.h"

namespace game {

class EnemyBonesController;
class PatrolingEnemy;

class EnemyBone : public CollisionObject, public IEnemyBone {
    EF_COMPONENT(EnemyBone, CollisionObject)
public:
    void SetEnemy(PatrolingEnemy* enemy);
    void SetBonesController(EnemyBonesController* bones);
    void SetLayer(int layer);
    PatrolingEnemy* Enemy() const { return _enemy.Get(); }

    // IEnemyBone
    bool IsGuardAlive() const override;
    /// Kills a living guard (the kill counts, the guard goes limp) and pushes its bones
    /// with `direction`; nothing for a guard already dead.
    void GetDamage(ef::Vector3 direction) override;

protected:
    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) override;

private:
    void Landed();
    void HitPrison(ef::GameObject* other);
    void HitByBody(ef::GameObject* other);
    void Feedback();

    ef::Ref<PatrolingEnemy> _enemy;
    ef::Ref<EnemyBonesController> _enemyBones;
};

}  // namespace game
