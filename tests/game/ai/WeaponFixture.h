/*
 * Adds shooting to the floor fixture: pistol and shotgun pools, an octopus with 3 health to hit,
 * and a guard that can be armed. SetUp wakes the pools and the octopus together, and MakeGun then
 * makes a guard and arms it in a second batch. A shot can be released in two ways: a test calls
 * the gun's OnHitApply directly, or aggression plays the Shoot clip, whose event reaches the gun
 * through HitApplyHandler. Aim hands over a target beforehand for the direct way.
 */
#pragma once
// A guard with a gun on the baked floor, the level's projectile pools, and an octopus
// stand-in ahead of it: a Player with its info and one tentacle segment (a trigger
// sphere named "Form Mesh Segment") that shots can strike.
#include <nlohmann/json.hpp>

#include "NavFloorFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ai/AIAttackController.h"
#include "game/ai/HitApplyHandler.h"
#include "game/ai/LinerProjectile.h"
#include "game/ai/ShotGunProjectile.h"
#include "game/framework/Pool.h"
#include "game/framework/PoolManager.h"
#include "game/framework/TrashCollector.h"
#include "game/octopus/Player.h"
#include "game/octopus/PlayerInfo.h"

namespace aitest {

using game::AIAttackController;
using game::EnemyWeaponType;
using game::LinerProjectile;

/// The guards' animation set, reduced to idle and the shot with its release event.
inline nlohmann::json ShootingController(float releaseTime = 0.1f) {
    // The Attack parameter leads to Shoot from any state, and Shoot returns to Idle when the clip
    // has played to its end. The event inside the clip calls ApplyHit at releaseTime, so the shot
    // leaves during the animation and not when it is requested.
    return {{"defaultState", "Idle"},
            {"states", {{{"name", "Idle"}, {"clip", "Idle"}},
                        {{"name", "Shoot"}, {"clip", "Shoot"}, {"events", {{{"time", releaseTime}, {"function", "ApplyHit"}}}}}}},
            {"transitions", {{{"from", "Any"}, {"to", "Shoot"}, {"conditions", {{{"parameter", "Attack"}, {"mode", 0}}}}},
                             {{"from", "Shoot"}, {"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1}}}}};
}

class WeaponTest : public NavFloorTest {
protected:
    // One more than the five pellets of a shotgun blast, so a single blast leaves one element in
    // the pool.
    static constexpr int PoolSize = 6;

    void SetUp() override {
        // Comes first, because it creates the engine that the wake batch below belongs to.
        NavFloorTest::SetUp();
        engine->BeginWakeBatch();
        std::vector<ef::GameObject*> roots;
        roots.push_back(ef::GameObject::Create("Trash Collector"));
        roots.back()->AddComponent<game::TrashCollector>();
        auto* pools = ef::GameObject::Create("Pools");
        roots.push_back(pools);
        // The shot made here is the pool's template. It stays inactive and is not among the roots
        // woken at the end.
        pistolPool = MakePool(pools, MakeShot<LinerProjectile>("Pistol Projectile"));
        shotgunPool = MakePool(pools, MakeShot<game::ShotGunProjectile>("Shotgun Projectile"));
        auto* manager = pools->AddComponent<game::PoolManager>();
        manager->SetPool(game::PoolType::PistolProjectile, pistolPool);
        manager->SetPool(game::PoolType::ShotgunProjectile, shotgunPool);
        roots.push_back(MakeOctopus({0, 0.3f, 4}));
        engine->EndWakeBatch(roots);
    }

    template <class T>
    T* MakeShot(const std::string& name) {
        auto* go = ef::GameObject::Create(name);
        // Switched off before it gets its components, so the template never acts as a shot in the
        // scene.
        go->SetActive(false);
        auto* body = go->AddComponent<ef::Rigidbody>();
        // Kinematic and without gravity, so the shot flies straight at its own speed. At 12 m/s
        // for 1.5 s it covers at most 18 m.
        body->SetKinematic(true);
        body->SetUseGravity(false);
        auto* collider = go->AddComponent<ef::SphereCollider>();
        collider->SetIsTrigger(true);
        collider->SetRadius(0.08f);
        auto* shot = go->AddComponent<T>();
        shot->_speed = 12;
        shot->_lifeTime = 1.5f;
        return shot;
    }
    game::Pool* MakePool(ef::GameObject* holder, LinerProjectile* element) {
        auto* pool = holder->AddComponent<game::Pool>();
        pool->SetPoolElement(element->GetGameObject());
        // Set inside the wake batch, so the size is known when the pool wakes and fills itself.
        pool->SetStartPoolSize(PoolSize);
        return pool;
    }
    ef::GameObject* MakeOctopus(ef::Vector3 at) {
        auto* go = ef::GameObject::Create("Octopus");
        info = go->AddComponent<game::PlayerInfo>();
        player = go->AddComponent<game::Player>();
        player->_playerInfo = info;
        SetField(*player, "_maxHealth", 3);
        // A reset delay of 30 s is longer than the tests run, so lost health does not come back
        // before it is checked.
        SetField(*player, "_resetHealthDelay", 30);
        segment = ef::GameObject::Create("Form Mesh Segment", go->GetTransform());
        segment->GetTransform()->SetPosition(at);
        segment->AddComponent<ef::SphereCollider>()->SetIsTrigger(true);
        segment->GetComponent<ef::SphereCollider>()->SetRadius(0.3f);
        return go;
    }

    /// A guard at the origin facing +z with `weapon`, aiming at the segment.
    AIAttackController* MakeGun(EnemyWeaponType weapon, float range = 6, float cooldown = 1) {
        // MakeGuard opens and closes a wake batch of its own, so the batch for the gun starts
        // after it. The second batch lets the gun wake with its fields already set.
        legs = MakeGuard({0, 0, 0});
        ef::GameObject* guard = legs->GetGameObject();
        engine->BeginWakeBatch();
        auto* muzzle = ef::GameObject::Create("Muzzle", guard->GetTransform());
        muzzle->GetTransform()->SetLocalPosition({0.2f, 1.3f, 0.5f});
        gun = guard->AddComponent<AIAttackController>();
        gun->_animator = animator;
        gun->_movementController = legs;
        gun->_attackRange = range;
        gun->_attackCooldown = cooldown;
        gun->_shootPointPistol = muzzle->GetTransform();
        gun->_shootPointShotgun = muzzle->GetTransform();
        // One pellet is fired per angle, so this fan gives five, spread evenly to both sides of
        // the aim.
        gun->_angles = {-6, -3, 0, 3, 6};
        gun->SetWeaponType(weapon);
        gun->SetDamage(1);
        guard->AddComponent<game::HitApplyHandler>()->_attackController = gun;
        // The animator woke in MakeGuard without a controller and receives its states here.
        SetField(*animator, "_controller", ShootingController());
        engine->EndWakeBatch({guard});
        Run(NavFrame);
        // Done last, after the frame has run, so the octopus can be attacked from the moment the
        // gun is returned.
        info->SetSafeZoneState(false);
        return gun;
    }

    /// Hands the gun its target without starting a shot (the octopus hides meanwhile).
    void Aim() {
        // AbleToAttack refuses a target in a safe zone, so enabling aggression stores the target
        // and starts no clip. Disabling it afterwards leaves that target in place for OnHitApply.
        info->SetSafeZoneState(true);
        gun->EnableAggression(Target());
        gun->DisableAggression();
        info->SetSafeZoneState(false);
    }
    // Carries the segment's transform together with its position at the time of the call.
    game::TargetPositionInfo Target() const { return {segment->GetTransform(), segment->GetTransform()->GetPosition(), {0, 0, 1}}; }

    // Counts pistol and shotgun shots alike, since the shotgun's projectile is a LinerProjectile
    // too. Shots that have ended but are not yet back in their pool do not count.
    int Flying() const {
        int n = 0;
        for (auto* shot : engine->FindObjectsOfType<LinerProjectile>(false)) n += shot->IsFlying() ? 1 : 0;
        return n;
    }

    game::Pool* pistolPool = nullptr;
    game::Pool* shotgunPool = nullptr;
    game::Player* player = nullptr;
    game::PlayerInfo* info = nullptr;
    ef::GameObject* segment = nullptr;
    AIMovementController* legs = nullptr;
    AIAttackController* gun = nullptr;
};

}  // namespace aitest
