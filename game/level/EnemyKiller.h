#pragma once
// The impact collider of a prop, armed while the prop flies. It decides what a strike
// does: a living guard's bone kills the guard, a living prison takes a blow, an obstacle
// or a destructible stops the prop; each of these ends the flight in an impact.
#include "game/framework/CollisionObject.h"
#include "game/framework/Handlers.h"

namespace game {

class EnemyKiller : public CollisionObject {
    EF_COMPONENT(EnemyKiller, CollisionObject)
public:
    static void Reflect(ef::TypeBuilder<EnemyKiller>& t) { t.Field("_hitForce", &EnemyKiller::_hitForce); }

    static constexpr const char* EnemyHitMessage = "Haptics grabed hit enemy";
    static constexpr const char* PrisonHitMessage = "Haptics grabed hit prison";

    /// Raised when the flight ends in an impact.
    SimpleHandler::Access& Collision() { return _collision; }
    /// Declared for listeners of struck guards; nothing raises it.
    CharacterHandler::Access& EnemyCollision() { return _enemyCollision; }
    /// Where the flight began: struck guards are pushed away from here.
    void SetStartPoint(ef::Vector3 position) { _startPosition = position; }

    float _hitForce = 8;  ///< speed given to a struck guard's bones

protected:
    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) override;

private:
    bool HitGuard(ef::GameObject* other);
    bool HitPrison(ef::GameObject* other);
    void Feedback(const char* message);

    CharacterHandler _enemyCollision;
    SimpleHandler _collision;
    ef::Vector3 _startPosition{0.0f};
};

}  // namespace game
