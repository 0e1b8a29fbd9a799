/*
 * Charge places the shot and starts two routines, Flight and LifeTime. A ray hit, a contact or the
 * end of the lifetime all lead to OnTargetReached, where _ended lets only the first one act. The
 * trail is then moved to the TrashCollector node, and after a delay BackToPool returns the shot
 * and fetches the trail back. Rebind clears _ended and shows the model again for the next use.
 */
#include "game/ai/LinerProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/ai/IShotEffectsCreator.h"
#include "game/framework/TrashCollector.h"
#include "game/octopus/FormMeshSegment.h"
#include "game/octopus/Player.h"
#include "game/octopus/PlayerDetector.h"

namespace game {

EF_REGISTER_COMPONENT(LinerProjectile)

namespace {
constexpr float WallSparkLift = 0.05f;  ///< metres off the surface, so the sparks are not buried in it
}  // namespace

int LinerProjectile::_hitsOnPlayer = 0;

void LinerProjectile::Reflect(ef::TypeBuilder<LinerProjectile>& t) {
    t.Field("Trail", &LinerProjectile::Trail)
        .Field("_model", &LinerProjectile::_model)
        .Field("_effectBias", &LinerProjectile::_effectBias);
}

void LinerProjectile::Awake() {
    // The pose is taken before the trail is ever detached, so RestoreTrail has something to return
    // it to.
    if (ef::ParticleSystem* trail = Trail.Get()) _trailDefaultState = PositionRotation(*trail->GetTransform(), true);
}

void LinerProjectile::Rebind() {
    Projectile::Rebind();
    _ended = false;
    if (ef::GameObject* model = _model.Get()) model->SetActive(true);
}

// Zero and negative speeds both fail. The flag is not cleared on reuse, so a pooled shot logs the
// error once and not at every Charge.
bool LinerProjectile::CheckSpeed() {
    if (_speed > 0) return true;
    if (!_reportedSpeed)
        ef::Log::Error("LinerProjectile on '" + GetGameObject()->GetName() + "': _speed is " + std::to_string(_speed) +
                       "; the shot does not move and ends after its lifetime");
    _reportedSpeed = true;
    return false;
}

void LinerProjectile::Charge(ef::Vector3 startPoint, ef::Vector3 vecotor) {
    ef::Transform* node = GetTransform();
    // A zero vector cannot be normalised, so the shot then takes the node's own forward, read
    // before the rotation is overwritten.
    const ef::Vector3 direction = glm::dot(vecotor, vecotor) > 0 ? glm::normalize(vecotor) : node->Forward();
    node->SetPositionAndRotation(startPoint, ef::Math::LookRotation(direction));
    _ended = false;
    // Started whatever the speed, so a shot that cannot move still ends and goes back to the pool.
    _lifeTimer.Start();
    if (CheckSpeed()) _flying.Start(direction);
    if (ef::ParticleSystem* trail = Trail.Get()) {
        // Drops particles left from an earlier flight of this pooled shot.
        trail->Clear();
        trail->SetTime(0);
        trail->Play();
    }
}

ef::Routine LinerProjectile::Flight(ef::Vector3 direction) {
    float elapsed = 0;
    while (!_ended) {
        co_await ef::WaitForFixedUpdate{};
        const float step = _speed * ef::Time::FixedDeltaTime();
        elapsed += ef::Time::FixedDeltaTime();
        ef::Transform* node = GetTransform();
        const ef::Vector3 from = node->GetPosition();
        ef::RaycastHit hit;
        // The ray is exactly as long as the coming move: at speed 50 and a 0.02 s step it covers 1
        // m, so a wall 0.6 m ahead stops the shot at the wall.
        if (ef::Physics::Raycast(from, direction, hit, step, ef::Physics::DefaultRaycastLayers, ef::QueryTriggerInteraction::Ignore)) {
            node->SetPosition(hit.point);
            // Sparks fly off the surface the shot ends in.
            IShotEffectsCreator::Create(ShotEffect::Hit, hit.point + hit.normal * WallSparkLift, ef::Math::LookRotation(hit.normal));
            OnTargetReached(nullptr);
            co_return;
        }
        node->SetPosition(from + direction * step);
        FlightStep(elapsed);
    }
}

ef::Routine LinerProjectile::LifeTime() {
    co_await ef::WaitForSeconds(_lifeTime);
    OnTargetReached(nullptr);
}

void LinerProjectile::OnCollision(ef::Collider* collider, bool enter, const ef::Vector3&) {
    // Contacts count only between Charge and the end of the flight, so a spent shot waiting for
    // its return cannot deal damage.
    if (!enter || !collider || _ended || !IsFlying()) return;
    ef::GameObject* other = collider->GetGameObject();
    Player* player = nullptr;
    // Form segments lead to the shared Player instance, while a detector supplies its own player.
    // If player stays null, the contact is not treated as the octopus.
    if (other->GetName() == "Form Mesh Segment" || other->GetComponent<FormMeshSegment>())
        player = Player::Instance();
    else if (auto* detector = other->GetComponent<PlayerDetector>())
        player = detector->GetPlayer();
    // Trigger volumes that are not the octopus (guards' bodies, rooms, safe zones) let
    // the shot through; anything solid or the octopus ends it.
    if (!player && collider->IsTrigger()) return;
    OnTargetReached(player);
}

// A null player means a wall, a prop or the end of the lifetime: the shot ends with no damage and
// no count. Pellets count singly, so five pellets of one blast that all hit add five to
// _hitsOnPlayer.
void LinerProjectile::OnTargetReached(Player* player) {
    if (_ended) return;
    _ended = true;
    ef::Transform* node = GetTransform();
    if (player) {
        ++_hitsOnPlayer;
        player->GetDamage(_damage, ProjectileQueue);
        IShotEffectsCreator::Create(ShotEffect::HitToPlayer, node->GetPosition() + node->Forward() * _effectBias, ef::Quaternion{1, 0, 0, 0});
    }
    _flying.Stop();
    _lifeTimer.Stop();
    if (ef::GameObject* model = _model.Get()) model->SetActive(false);
    DetachTrail();
    // The shot object stays active while it waits, so its return timer keeps running;
    // without its model and with _ended set it neither shows nor meets anything.
    _returning.Start();
}

ef::Routine LinerProjectile::ReturnToPool() {
    co_await ef::WaitForSeconds(ReturnDelay);
    BackToPool();
}

void LinerProjectile::DetachTrail() {
    ef::ParticleSystem* trail = Trail.Get();
    if (!trail) return;
    trail->GetTransform()->SetParent(TrashCollector::Node(), true);
    trail->Stop(false);
}

// The saved pose is applied after the trail is back under the shot, because changing the parent
// could otherwise disturb it.
void LinerProjectile::RestoreTrail() {
    ef::ParticleSystem* trail = Trail.Get();
    if (!trail) return;
    trail->Stop(true);
    trail->GetTransform()->SetParent(GetTransform(), false);
    _trailDefaultState.CopyTo(*trail->GetTransform(), true);
}

void LinerProjectile::BackToPool() {
    // Also covers a shot pooled before it reached its end: the Flight loop stops on this flag and
    // later contacts are ignored.
    _ended = true;
    Projectile::BackToPool();
    RestoreTrail();
}

}  // namespace game
