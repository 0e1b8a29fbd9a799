/*
 * Passes each contact through the checks in OnCollision and then to one of three handlers, chosen
 * by the layer of the object touched. The handlers keep no state of their own: whether a blow
 * still counts is read from the guard, through IsAlive and DamageIsAplayed, so all bones of one
 * body share the answer. SetEnemy has to come first, since a bone without a guard ignores its
 * contacts. Without a bones controller a guard can still be killed, but nothing pushes its body.
 */
#include "game/ai/EnemyBone.h"

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "game/ai/EnemyBonesController.h"
#include "game/ai/HitFeedback.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/framework/IDamagable.h"
#include "game/framework/Layers.h"
#include "game/octopus/IOctopusPrison.h"

namespace game {

EF_REGISTER_COMPONENT(EnemyBone)

namespace {

// Has to agree with _deadBoneLayer in EnemyBonesController, also 19 by default; bones moved to a
// different layer would not be recognised as spent in OnCollision.
constexpr int DeadBoneLayer = 19;
constexpr int LivingBoneLayer = Layers::GuardBone;
constexpr int PrisonLayer = Layers::Prison;
constexpr const char* EnemyHitMessage = "Haptics enemy hit";

bool IsSolidGeometry(int layer) { return layer == 0 || layer == 6 || layer == 16; }

}  // namespace

void EnemyBone::SetEnemy(PatrolingEnemy* enemy) { _enemy = enemy; }
void EnemyBone::SetBonesController(EnemyBonesController* bones) { _enemyBones = bones; }

void EnemyBone::SetLayer(int layer) { GetGameObject()->SetLayer(layer); }

bool EnemyBone::IsGuardAlive() const { return _enemy && _enemy->IsAlive(); }

void EnemyBone::GetDamage(ef::Vector3 direction) {
    PatrolingEnemy* enemy = _enemy.Get();
    if (!enemy || !enemy->IsAlive()) return;
    enemy->ApplyDamage();
    enemy->GetDamage(1);
    // The vector is handed on unscaled, so its length is the speed the bones receive.
    if (EnemyBonesController* bones = _enemyBones.Get()) bones->AddForce(direction);
}

void EnemyBone::OnCollision(ef::Collider* collider, bool, const ef::Vector3&) {
    PatrolingEnemy* enemy = _enemy.Get();
    if (!collider || !enemy) return;
    if (!enemy->IsRedyToGetDamage() || enemy->DamageIsAplayed() || GetGameObject()->GetLayer() == DeadBoneLayer) return;
    ef::GameObject* other = collider->GetGameObject();
    const int layer = other->GetLayer();
    if (IsSolidGeometry(layer)) Landed();
    else if (layer == PrisonLayer) HitPrison(other);
    else if (layer == LivingBoneLayer) HitByBody(other);
}

// Relies on OnCollision having checked _enemy. A living guard's bones may touch the floor too, so
// only a dead body whose damage is still to be applied counts as landing.
void EnemyBone::Landed() {
    PatrolingEnemy* enemy = _enemy.Get();
    if (enemy->IsAlive() || enemy->DamageIsAplayed()) return;
    Feedback();
    enemy->ApplyDamage();
}

void EnemyBone::HitPrison(ef::GameObject* other) {
    if (_enemy->IsAlive()) return;
    // The first blow of a dead body breaks the prison.
    if (auto* damagable = dynamic_cast<IDamagable*>(other->GetComponent<IOctopusPrison>())) damagable->GetDamage(1);
}

// This bone's guard is taken as the struck one and the other bone's guard as the flying one. Seen
// from the other body the roles are swapped, and the checks on the flying guard decide whether
// that view counts.
void EnemyBone::HitByBody(ef::GameObject* other) {
    auto* otherBone = other->GetComponent<EnemyBone>();
    PatrolingEnemy* struck = _enemy.Get();
    PatrolingEnemy* flying = otherBone ? otherBone->Enemy() : nullptr;
    // Bones of one guard touching each other, or a body that is not flying, do nothing.
    if (!flying || flying == struck || flying->DamageIsAplayed() || !flying->IsDamagable()) return;
    // Has to be asked before GetDamage below, after which the struck guard no longer counts as
    // alive.
    if (struck->IsAlive()) Feedback();
    flying->ApplyDamage();
    struck->ApplyDamage();
    const ef::Vector3 at = struck->GetTransform()->GetPosition();
    const ef::Vector3 from = flying->StartPoint();
    // Sideways the push leads away from where the flight began; its height is the struck guard's
    // origin minus this bone. With the guard at (4, 0, 3), the start at (0, 2, 0) and the bone at
    // height 1, the vector is (4, -1, 3), and a force of 8 makes it about (6.3, -1.6, 4.7).
    const ef::Vector3 away = ef::Math::Normalized(
        ef::Vector3(at.x - from.x, at.y - GetTransform()->GetPosition().y, at.z - from.z));
    const float hitForce = _enemyBones ? _enemyBones->HitForce() : 0.0f;
    GetDamage(away * hitForce);
    struck->ApplyDamage();
    struck->StopJump();
    // Retires the struck guard's bones, so that its own fall is not judged as another landing or
    // as a blow to the prison.
    if (EnemyBonesController* bones = _enemyBones.Get()) bones->SetDeadBones();
}

void EnemyBone::Feedback() { HitFeedback::Play(GetTransform()->GetPosition(), EnemyHitMessage); }

}  // namespace game
