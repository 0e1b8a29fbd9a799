/*
 * Sorts each contact by the other object's layer and ends a strike that counts by raising
 * `_collision`. Obstacles and destructibles raise it directly. A guard bone or a prison is hurt
 * first, and only if it is alive, so a dead target leaves the flight going.
 */
#include "game/level/EnemyKiller.h"

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "game/ai/Character.h"
#include "game/ai/EnemyBone.h"
#include "game/ai/HitFeedback.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/framework/Layers.h"
#include "game/octopus/IOctopusPrison.h"

namespace game {

EF_REGISTER_COMPONENT(EnemyKiller)

namespace {

constexpr int KillerObstacleLayer = Layers::Obstacle;
constexpr int DestructibleLayer = Layers::Destructible;
constexpr int GuardBoneLayer = Layers::GuardBone;
constexpr int PrisonLayer = Layers::Prison;

}  // namespace

void EnemyKiller::OnCollision(ef::Collider* collider, bool, const ef::Vector3&) {
    if (!collider) return;
    ef::GameObject* other = collider->GetGameObject();
    switch (other->GetLayer()) {
        case KillerObstacleLayer:
        case DestructibleLayer: _collision.Invoke(); break;
        case GuardBoneLayer:
            if (HitGuard(other)) Feedback(EnemyHitMessage);
            break;
        case PrisonLayer:
            if (HitPrison(other)) Feedback(PrisonHitMessage);
            break;
        default: break;
    }
}

// Needs SetStartPoint called before the flight, as the push runs from there to the guard's own
// position, not the bone's. From (0,0,0) to a guard at (3,0,4) with force 8 the bone gets (4.8, 0,
// 6.4).
bool EnemyKiller::HitGuard(ef::GameObject* other) {
    auto* bone = other->GetComponent<EnemyBone>();
    PatrolingEnemy* guard = bone ? bone->Enemy() : nullptr;
    if (!guard || !guard->IsAlive()) return false;
    const ef::Vector3 away = ef::Math::Normalized(guard->GetTransform()->GetPosition() - _startPosition);
    bone->GetDamage(away * _hitForce);
    return true;
}

bool EnemyKiller::HitPrison(ef::GameObject* other) {
    auto* prison = other->GetComponent<IOctopusPrison>();
    Character* character = prison ? prison->AsCharacter() : nullptr;
    if (!character || !character->IsAlive()) return false;
    character->GetDamage(1);
    return true;
}

// The position is read before the event goes out, because a listener may switch the prop off.
void EnemyKiller::Feedback(const char* message) {
    HitFeedback::Play(GetTransform()->GetPosition(), message);
    _collision.Invoke();
}

}  // namespace game
