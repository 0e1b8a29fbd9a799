#pragma once
// A forward ray from the tentacle head that reports the guard straight ahead every
// physics step (the throw target), and line-of-sight tests used before grabbing.
#include "engine/core/Behaviour.h"
#include "game/framework/Handlers.h"

namespace ef {
class Collider;
}

namespace game {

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

    void FixedUpdate() override;

    ef::Ref<ef::Transform> _fromPoint;
    int _detectVisibleLayer = 0;
    int _detectLayer = 0;
    float _maxDistance = 8;

private:
    /// Where both rays start: _fromPoint, or this node when it is unset.
    ef::Vector3 RayOrigin() const;

    CharacterHandler _enemyInFront;
    bool _isActive = true;
};

}  // namespace game
