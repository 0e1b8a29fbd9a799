#pragma once
// A forward ray from the tentacle head that reports the enemy straight ahead every
// physics step (the throw target: a guard, or the prison), and the two line-of-sight
// tests used before grabbing a prop or a guard.
#include "engine/core/Behaviour.h"
#include "game/framework/Handlers.h"
#include "game/framework/Layers.h"

namespace ef {
class Collider;
struct RaycastHit;
}  // namespace ef

namespace game {

class Character;

class ToEnemyRaycaster : public ef::Behaviour {
    EF_COMPONENT(ToEnemyRaycaster, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<ToEnemyRaycaster>& t);

    CharacterHandler::Access& EnemyInFront() { return _enemyInFront; }
    void SetActive(bool value) { _isActive = value; }
    bool IsActive() const { return _isActive; }
    /// One ray from the origin toward the collider's node, at most 20 m: true when the
    /// first thing hit is that collider.
    bool CheckVisible(ef::Collider* collider) const;
    /// One ray from the origin toward the guard's body collider, at most 20 m, against
    /// _detectVisibleLayer: true when the first thing hit is any guard's body (layer 21
    /// or 22), so a guard standing behind another still counts as in sight.
    bool CheckVisible(Character* guard) const;

    static constexpr float VisibleCheckDistance = 20;
    static constexpr int GuardBoneLayer = Layers::GuardBone;
    static constexpr int GuardBodyLayer = 22;

    void Awake() override;
    void FixedUpdate() override;

    ef::Ref<ef::Transform> _fromPoint;
    int _detectVisibleLayer = 0;
    int _detectLayer = 0;
    float _maxDistance = 8;

private:
    /// Where every ray starts: _fromPoint, or this node when it is unset.
    ef::Vector3 RayOrigin() const;
    /// The first hit of a ray from the origin toward `target`, at most 20 m.
    bool CastToward(ef::Vector3 target, int layerMask, ef::RaycastHit& hit) const;
    /// The enemy the hit collider belongs to: a guard through its trigger, or an Enemy
    /// component on the object (the prison).
    static Character* EnemyOf(ef::Collider* collider);

    CharacterHandler _enemyInFront;
    bool _isActive = true;
};

}  // namespace game
