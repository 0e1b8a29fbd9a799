// The octopus as a target: a small health pool that refills, each attack number hurting
// once, the forced pull-back instead of death, and hiding in safe zones.
#include <gmock/gmock.h>

#include "CombatFixture.h"
#include "game/octopus/Player.h"
#include "game/octopus/PlayerInfo.h"

using namespace octotest;

namespace {

// Hits a Player through GetDamage and checks its health pool, the refill, the pull-back and the
// safe state. Build comes before MakePlayer, and a test that wants a detector must set `detector`
// before it too, since the pointer is handed over there. Reported damage lands in `hits`, and Run
// passes the game time that refills and retreats need. The test of bad fields assembles its player
// by hand, to leave fields wrong or unset.
class PlayerHealth : public CombatTest {
protected:
    /// The octopus (Build first) with `maxHealth` points regaining one every `delay` seconds.
    void MakePlayer(int maxHealth, float delay) {
        // The pull-back test calls this once per case and compares `hits` with that case's damage
        // alone.
        hits.clear();
        auto* go = ef::GameObject::Create("Player");
        // Kept inactive until the fields are filled in, so the player starts up with them in
        // place.
        go->SetActive(false);
        info = go->AddComponent<game::PlayerInfo>();
        player = go->AddComponent<game::Player>();
        player->_playerInfo = info;
        player->_movment = movment;
        player->_maxHealth = maxHealth;
        player->_resetHealthDelay = delay;
        player->_playerDetector = detector;
        go->SetActive(true);
        player->DamageRecieved().Subscribe([this](int damage) { hits.push_back(damage); });
    }

    /// Runs frames for `seconds` of game time.
    void Run(float seconds) { Steps(static_cast<int>(seconds / Step + 0.5f)); }

    game::PlayerInfo* info = nullptr;
    game::Player* player = nullptr;
    game::PlayerDetector* detector = nullptr;
    std::vector<int> hits;
};

TEST_F(PlayerHealth, EachAttackNumberHurtsOnceForTheWholeLevel) {
    Build();
    MakePlayer(3, 1);
    for (int pellet = 0; pellet < 5; ++pellet) player->GetDamage(1, 7);  // one shotgun blast
    EXPECT_EQ(player->CurrentHealth(), 2) << "the blast costs one point";
    EXPECT_EQ(hits, std::vector<int>{1});

    Run(1.1f);
    ASSERT_EQ(player->CurrentHealth(), 3);
    player->GetDamage(1, 7);
    EXPECT_EQ(player->CurrentHealth(), 3) << "a number seen once is ignored after the refill too";
    player->GetDamage(1, 8);
    EXPECT_EQ(player->CurrentHealth(), 2);
    EXPECT_EQ(hits, (std::vector<int>{1, 1}));
}

TEST_F(PlayerHealth, HealthComesBackOnePointPerDelayAfterTheLastHit) {
    Build();
    MakePlayer(3, 1);
    // Hits without an attack number are not merged: this one and the next take the pool from 3 to
    // 1.
    player->GetDamage(1);
    Run(0.8f);
    player->GetDamage(1);
    Run(0.8f);
    EXPECT_EQ(player->CurrentHealth(), 1) << "the second hit restarted the wait";
    Run(0.3f);
    EXPECT_EQ(player->CurrentHealth(), 2);
    // A harmless hit still counts as a hit: it restarts the wait too.
    Run(0.8f);
    // This comes 1.9 s after the second hit, when the next point was due at 2 s. It is still
    // absent at 2.4 s because the wait began again, and arrives within 1.1 s of this call.
    player->GetDamage(0);
    Run(0.5f);
    EXPECT_EQ(player->CurrentHealth(), 2);
    Run(0.6f);
    EXPECT_EQ(player->CurrentHealth(), 3);
    Run(3);
    EXPECT_EQ(player->CurrentHealth(), 3) << "the refill stops at full health";
    EXPECT_EQ(hits, (std::vector<int>{1, 1, 0}));
}

TEST_F(PlayerHealth, AHitThatEmptiesThePoolPullsTheTentacleBackAndRefillsAtOnce) {
    struct Case {
        const char* name;
        std::vector<int> damages;
    };
    Build();
    for (const Case& c : {Case{"two hits of one", {1, 1}}, Case{"exactly the pool", {2}}, Case{"far more", {7}}}) {
        SCOPED_TRACE(c.name);
        StepForward(100);  // 4 m more tentacle to pull back
        // The 5 s delay outlasts the 1 s run below, so the full pool cannot come from the timed
        // refill.
        MakePlayer(2, 5);
        const float before = movment->Lenth();
        for (int damage : c.damages) player->GetDamage(damage);
        EXPECT_EQ(player->CurrentHealth(), 2) << "never left at 0 or below";
        // Damage is reported whole, 7 against a pool of 2, not cut to the points that were left.
        EXPECT_EQ(hits, c.damages);
        Run(1);
        EXPECT_NEAR(movment->Lenth(), before - movment->_moveBackOnceLenth, 0.1f) << "the head retreated";
        EXPECT_FALSE(movment->IsMovingBack());
        EXPECT_EQ(player->CurrentHealth(), 2);
    }
}

TEST_F(PlayerHealth, TheOctopusHidesInSafeZonesAndForGoodOnceTheLevelFinishes) {
    Build();
    detector = MakeDetector("Head Detector", {0, 0, -5});
    MakePlayer(2, 1);
    // No zone exists yet, so this is the starting state and not the effect of a zone.
    EXPECT_TRUE(info->InSafe()) << "hidden until the detector first reports leaving a zone";

    Box("Safe Zone", {0, 0, 0}, {2, 2, 2}, game::PlayerDetector::SafeZoneLayer, true);
    Steps(2);
    detector->GetTransform()->SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_TRUE(info->InSafe());
    detector->GetTransform()->SetPosition({0, 0, 5});
    Steps(2);
    EXPECT_FALSE(info->InSafe()) << "out of the zone the guards can see it";

    level->WinLevel();
    EXPECT_TRUE(info->InSafe());
    // Repeats the way in and out that made the octopus visible above; only the finished level
    // differs.
    detector->GetTransform()->SetPosition({0, 0, 0});
    Steps(2);
    detector->GetTransform()->SetPosition({0, 0, 5});
    Steps(2);
    EXPECT_TRUE(info->InSafe()) << "after the finish no zone exit makes it visible again";
}

TEST_F(PlayerHealth, BadHealthFieldsAreReportedAndReplaced) {
    Build();
    auto* go = ef::GameObject::Create("Octopus");
    go->SetActive(false);
    player = go->AddComponent<game::Player>();
    player->_maxHealth = 0;
    player->_resetHealthDelay = -1;
    go->SetActive(true);
    EXPECT_EQ(player->MaxHealth(), 1);
    EXPECT_EQ(player->CurrentHealth(), 1);
    std::vector<std::string> errors;
    for (auto& line : log)
        if (line.kind == ef::LogKind::Error) errors.push_back(line.text);
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Player on 'Octopus': field _maxHealth")));
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("field _resetHealthDelay")));
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("field _movment is not set")));
    // Taking 5 from a pool of 1 empties it, which would normally start the pull-back; the refill
    // to 1 has to happen without it.
    player->GetDamage(5);  // no movement to pull back: the hit still lands, nothing crashes
    EXPECT_EQ(player->CurrentHealth(), 1);
}

}  // namespace
