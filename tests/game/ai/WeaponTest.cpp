/*
 * Fires real shots over the baked floor and checks where they end, what they hurt and when they
 * return to their pool. Tests of flight call OnHitApply to release a shot at a known moment, while
 * the cooldown test lets the animation release it. Two others look at the decision to fire and at
 * a gun with incomplete data. The time limits follow from a speed of 12 m/s, a lifetime of 1.5 s
 * and a further second before an ended shot is pooled again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WeaponFixture.h"
#include "engine/core/Time.h"

namespace aitest {
namespace {

TEST_F(WeaponTest, ShotgunBlastHurtsTheOctopusOnceThoughSeveralPelletsStrike) {
    MakeGun(EnemyWeaponType::Shotgun);
    Aim();
    // The counters are static and carry over between tests, so differences are checked instead of
    // totals.
    const int hitsBefore = LinerProjectile::HitsOnPlayer();
    const int queue = AIAttackController::LastProjectileQueue();
    gun->OnHitApply();
    EXPECT_EQ(Flying(), 5);
    EXPECT_EQ(shotgunPool->ElementsCount(), PoolSize - 5);
    // The five pellets share one number, which marks them as a single shot.
    EXPECT_EQ(AIAttackController::LastProjectileQueue(), queue + 1);
    // The muzzle is 3.5 m short of the segment, about 0.3 s of flight. Pellets that pass it are
    // heading down and meet the floor soon after, so none is left in the air at 0.8 s.
    Run(0.8f);
    EXPECT_GE(LinerProjectile::HitsOnPlayer() - hitsBefore, 2);
    // At least two pellets struck, yet health falls just from 3 to 2.
    EXPECT_EQ(player->CurrentHealth(), 2);
    EXPECT_EQ(Flying(), 0);
    // The next blast is a new shot number and hurts again.
    gun->OnHitApply();
    Run(0.8f);
    EXPECT_EQ(player->CurrentHealth(), 1);
}

TEST_F(WeaponTest, ShotIntoAWallEndsThereHarmlessAndReturnsToItsPoolASecondLater) {
    auto* wall = ef::GameObject::Create("Wall");
    wall->GetTransform()->SetPosition({0, 1, 2});
    // The wall's near face is at z = 1.95, about 1.45 m past the muzzle, so the shot arrives after
    // roughly 0.12 s. The far face is at 2.05, which the limit of 2.1 below allows for.
    wall->GetTransform()->SetLocalScale({4, 2, 0.1f});
    wall->AddComponent<ef::BoxCollider>();
    MakeGun(EnemyWeaponType::Pistol);
    Aim();
    gun->OnHitApply();
    ASSERT_EQ(pistolPool->ElementsCount(), PoolSize - 1);
    Run(0.5f);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(player->CurrentHealth(), 3);
    for (auto* shot : engine->FindObjectsOfType<LinerProjectile>(false)) EXPECT_LT(shot->GetTransform()->GetPosition().z, 2.1f);
    // The shot has ended but is still out of the pool. Its second of waiting is over about 1.1 s
    // after firing, before the next check at 1.5 s.
    EXPECT_EQ(pistolPool->ElementsCount(), PoolSize - 1);
    Run(1.0f);
    EXPECT_EQ(pistolPool->ElementsCount(), PoolSize);
}

TEST_F(WeaponTest, ShotThatMeetsNothingEndsAfterItsLifetime) {
    MakeGun(EnemyWeaponType::Pistol);
    // Without a target the shot flies level at muzzle height, over the low octopus.
    gun->OnHitApply();
    // Just under the lifetime of 1.5 s. The next 0.2 s carries the total to 1.6 s, past its end.
    Run(1.4f);
    EXPECT_EQ(Flying(), 1);
    Run(0.2f);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(player->CurrentHealth(), 3);
    // The total is now 2.7 s, more than the 1.5 s of flight and the 1 s of waiting together.
    Run(1.1f);
    EXPECT_EQ(pistolPool->ElementsCount(), PoolSize);
}

TEST_F(WeaponTest, FiresOnlyAtATargetInRangeAndInFrontOutsideSafeZones) {
    MakeGun(EnemyWeaponType::Pistol, 6);
    struct Case {
        const char* what;
        ef::Vector3 target;
        bool safe;
        bool fires;
    };
    // Each refused row breaks a single condition. The one outside the cone is about 4.2 m away,
    // well in range but 45 degrees off the axis, while the accepted off-axis row is about 14
    // degrees off.
    const Case cases[] = {
        {"ahead in range", {0, 0.3f, 4}, false, true},
        {"ahead, slightly off axis", {1, 0.3f, 4}, false, true},
        {"beyond range", {0, 0.3f, 6.5f}, false, false},
        {"behind the guard", {0, 0.3f, -3}, false, false},
        {"outside the firing cone", {3, 0.3f, 3}, false, false},
        {"in a safe zone", {0, 0.3f, 4}, true, false},
    };
    for (const Case& c : cases) {
        // Set for each row, since the flag stays as the row before left it.
        info->SetSafeZoneState(c.safe);
        EXPECT_EQ(gun->AbleToAttack(c.target), c.fires) << c.what;
    }
}

// Records the time of each shot while aggression is on. With a cooldown of 1 s, a run of 3.5 s has
// room for at least three.
TEST_F(WeaponTest, TheClipReleasesEachShotAndTheCooldownSpacesThem) {
    MakeGun(EnemyWeaponType::Pistol, 6, 1.0f);
    std::vector<double> shots;
    struct Listener : ef::Behaviour {
        std::vector<double>* shots = nullptr;
        void OnShot() { shots->push_back(ef::Time::TimeSinceStart()); }
    };
    auto* listener = legs->GetGameObject()->AddComponent<Listener>();
    listener->shots = &shots;
    gun->Attacking().Subscribe({listener, &Listener::OnShot});
    const double start = ef::Time::TimeSinceStart();
    gun->EnableAggression(Target());
    Run(3.5f);
    ASSERT_GE(shots.size(), 3u);
    EXPECT_LT(shots[0] - start, 0.4);  // the release comes from the clip, early in it
    // Times are taken at frame steps, so a gap may come out one frame short of the cooldown.
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 1.0 - NavFrame) << i;
    // Once the chase lets go, no new shot starts (one already under way may release).
    gun->DisableAggression();
    const size_t fired = shots.size();
    Run(3.0f);
    EXPECT_LE(shots.size(), fired + 1);
    // The listener stays on the guard until TearDown, but the vector it writes to ends with this
    // test.
    gun->Attacking().Unsubscribe({listener, &Listener::OnShot});
}

// Builds the gun by hand, because MakeGun would fill in the fan of angles that has to be empty
// here.
TEST_F(WeaponTest, BadLevelDataIsNamedAndTheGunStaysSilent) {
    // Both pools exist; the shotgun's fan is left empty.
    legs = MakeGuard({0, 0, 0});
    engine->BeginWakeBatch();
    gun = legs->GetGameObject()->AddComponent<AIAttackController>();
    gun->_shootPointShotgun = legs->GetTransform();
    gun->SetWeaponType(EnemyWeaponType::Shotgun);
    gun->_attackRange = 6;
    engine->EndWakeBatch({legs->GetGameObject()});
    Run(NavFrame);
    info->SetSafeZoneState(false);
    bool named = false;
    // Both parts must stand in the same line, so the message says which guard and which field is
    // at fault.
    for (const auto& line : logs) named |= line.find("'Guard'") != std::string::npos && line.find("_angles") != std::string::npos;
    EXPECT_TRUE(named);
    const int fired = AIAttackController::ProjectilesFired();
    gun->EnableAggression(Target());
    // Tries both ways to fire, through aggression and by a direct release. Neither may take a shot
    // from the pool.
    gun->OnHitApply();
    Run(0.5f);
    EXPECT_EQ(AIAttackController::ProjectilesFired(), fired);
    EXPECT_EQ(shotgunPool->ElementsCount(), PoolSize);
    EXPECT_EQ(player->CurrentHealth(), 3);
}

}  // namespace
}  // namespace aitest
