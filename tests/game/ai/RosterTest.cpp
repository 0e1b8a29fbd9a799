// The roster of living guards: the start delay, deaths, the last death, the kill count
// and the alarm spread around a struck guard.
#include "GuardFixture.h"

namespace aitest {
namespace {

using game::Character;
using game::PatrolingEnemy;

// Adds event counters to the guard fixture. A test calls MakeRoster first, then Listen before the
// deaths it wants counted, since Listen subscribes to the roster and also creates the kill
// counter.
class Roster : public GuardTest {
protected:
    /// Counts the roster's events and the kills counted.
    void Listen() {
        roster->EnemiesDie().Subscribe({[this] { ++lastDeaths; }});
        roster->EnemyDie().Subscribe({[this] { ++enemyDie; }});
        // KillCounted is a static event that can outlive this fixture. The handler therefore
        // shares ownership of the counter instead of capturing the fixture, and stays valid if it
        // is called later.
        _kills = std::make_shared<int>(0);
        Character::KillCounted().Subscribe({[kills = _kills] { ++*kills; }});
    }
    // Needs Listen to have run, as the counter does not exist before it.
    int Kills() const { return *_kills; }
    // Keeps the roster's own order, so a comparison with a list checks the order of joining as
    // well as who is in it.
    std::vector<PatrolingEnemy*> Alive() const {
        std::vector<PatrolingEnemy*> out;
        for (const auto& e : roster->AliveEnemies()) out.push_back(e.Get());
        return out;
    }

    int lastDeaths = 0;
    int enemyDie = 0;

private:
    std::shared_ptr<int> _kills;
};

// Brackets the start delay between two moments: at 0.6 s nobody has joined, at 0.8 s both have.
// Until then the guards' root objects are inactive and their states have not been activated.
TEST_F(Roster, GuardsWaitTheStartDelayInRealTimeThenJoinInSceneOrder) {
    MakeRoster(5);
    Guard a = MakeGuard("Guard A", {0, 0, 0});
    Guard b = MakeGuard("Guard B", {3, 0, 0});
    Wake();
    ef::Time::SetTimeScale(0);  // the delay runs on the real clock: a paused game still starts
    Run(0.6f);
    EXPECT_TRUE(roster->AliveEnemies().empty()) << "guards joined before the start delay";
    EXPECT_FALSE(a.root()->ActiveInHierarchy());
    EXPECT_EQ(a.states->activations, 0);

    Run(0.2f);
    EXPECT_EQ(Alive(), (std::vector<PatrolingEnemy*>{a.enemy, b.enemy}));
    EXPECT_TRUE(a.root()->ActiveInHierarchy());
    EXPECT_EQ(a.states->activations, 1);
    EXPECT_EQ(b.states->activations, 1);
    // The time scale is static state, so it is put back for the tests that follow.
    ef::Time::SetTimeScale(1);
}

// Kills two guards one after the other and repeats the blow on each. The per-guard Die event, the
// removal of the AI parts and the last-death event must not be repeated by the extra blows.
TEST_F(Roster, AnyHitKillsOnceAndOnlyTheLastDeathEmptiesTheRoster) {
    MakeRoster(5);
    Guard a = MakeGuard("Guard A", {0, 0, 0});
    Guard b = MakeGuard("Guard B", {3, 0, 0});
    WakeAndActivate();
    Listen();
    int dieEvents = 0;
    // Subscribed on each guard separately, because Die belongs to the character and not to the
    // roster.
    for (Guard* g : {&a, &b}) g->enemy->Die().Subscribe({[&dieEvents](Character*) { ++dieEvents; }});

    a.enemy->GetDamage(0);  // no health pool: even zero damage kills
    EXPECT_FALSE(a.enemy->IsAlive());
    EXPECT_EQ(a.ragdoll->activations, 1);
    EXPECT_EQ(a.states->deactivations, 1) << "the AI parts were not removed";
    EXPECT_EQ(Alive(), std::vector<PatrolingEnemy*>{b.enemy});
    // Guard B still lives, so the roster is not empty yet.
    EXPECT_EQ(lastDeaths, 0);

    // A second death of the same guard announces and removes nothing more.
    a.enemy->GetDamage(7, 3);
    // A grab is another way to leave the living, yet on a guard already dead it adds no event
    // either.
    a.enemy->Grab(nullptr, true);
    EXPECT_EQ(dieEvents, 1);
    EXPECT_EQ(a.states->deactivations, 1);

    b.enemy->GetDamage(1, 9);
    EXPECT_EQ(lastDeaths, 1);
    EXPECT_EQ(dieEvents, 2);
    // One roster event per death here. ApplyDamage raises the same event by itself, as the test
    // with three calls on a living guard shows.
    EXPECT_EQ(enemyDie, 2);
    b.enemy->GetDamage(1);
    EXPECT_EQ(lastDeaths, 1) << "the prison would be told twice that the last guard died";
    EXPECT_EQ(Kills(), 0) << "death alone counts no kill; the impact that applies the damage does";
}

// Follows a guard through grab and throw. The grab takes it off the roster at once, but it can
// still be damaged as a body, and it becomes ready for that only when thrown.
TEST_F(Roster, AGrabbedGuardLeavesTheRosterAtTheGrabBeforeItIsThrown) {
    MakeRoster(5);
    Guard a = MakeGuard("Guard A", {2, 0, 1});
    WakeAndActivate();
    Listen();
    auto* grabPoint = ef::GameObject::Create("Grab Point")->GetTransform();

    a.enemy->Grab(grabPoint, true);
    EXPECT_FALSE(a.enemy->IsAlive());
    EXPECT_EQ(lastDeaths, 1) << "the last guard held by the tentacle still counted as living";
    EXPECT_TRUE(a.enemy->IsDamagable());
    EXPECT_FALSE(a.enemy->IsRedyToGetDamage());
    EXPECT_EQ(a.grab->calls, std::vector<std::string>{"Grab"});

    // Moved between grab and throw, so the start point checked below has to come from where the
    // body is now and not from where it was caught.
    a.root()->GetTransform()->SetPosition({4, 1, 4});
    a.enemy->Throw(grabPoint);
    EXPECT_TRUE(a.enemy->IsRedyToGetDamage());
    EXPECT_EQ(a.enemy->StartPoint(), ef::Vector3(4, 1 + HipsHeight, 4)) << "hit directions start at the hips";
    EXPECT_EQ(a.grab->calls, (std::vector<std::string>{"Grab", "Throw"}));
}

// Separates what happens once per guard from what happens at each call. Three calls give one kill
// but three roster events and three alarms, because the struck guard was not killed first and so
// remains on the roster.
TEST_F(Roster, ApplyingDamageCountsOneKillButAlarmsAtEveryCall) {
    MakeRoster(5);
    Guard struck = MakeGuard("Struck", {0, 0, 0});
    Guard near = MakeGuard("Near", {2, 0, 0});
    WakeAndActivate();
    Listen();

    // A guard hit by a flying body gets its damage applied three times in one impact.
    for (int i = 0; i < 3; ++i) struck.enemy->ApplyDamage();
    EXPECT_TRUE(struck.enemy->DamageIsAplayed());
    EXPECT_EQ(Kills(), 1);
    EXPECT_EQ(enemyDie, 3);
    EXPECT_EQ(near.states->alarms.size(), 3u);
    EXPECT_EQ(struck.states->alarms.size(), 3u) << "a living struck guard is still in the roster and alarmed too";
}

TEST_F(Roster, TheAlarmReachesGuardsAndCamerasWithinTheRadiusButNotTheDead) {
    MakeRoster(5);
    Guard struck = MakeGuard("Struck", {0, 0, 0});
    Guard atEdge = MakeGuard("At Edge", {3, 0, 4});  // exactly 5 m away
    Guard beyond = MakeGuard("Beyond", {0, 0, 5.01f});
    Guard dead = MakeGuard("Dead", {1, 0, 0});
    auto* nearCamera = ef::GameObject::Create("Camera Near")->AddComponent<CameraProbe>();
    // Raised to hips height, the height of the position the alarm carries, so the cameras are
    // exactly 4 m and 6 m from it, one on each side of the 5 m radius.
    nearCamera->GetTransform()->SetPosition({-4, HipsHeight, 0});
    auto* farCamera = ef::GameObject::Create("Camera Far")->AddComponent<CameraProbe>();
    farCamera->GetTransform()->SetPosition({-6, HipsHeight, 0});
    WakeAndActivate();
    // Killed before the alarm goes out. It lies just 1 m away, so distance cannot be what keeps it
    // from hearing.
    dead.enemy->GetDamage(1);

    struck.enemy->ApplyDamage();
    EXPECT_EQ(atEdge.states->alarms.size(), 1u) << "the radius is inclusive";
    EXPECT_TRUE(beyond.states->alarms.empty());
    EXPECT_TRUE(dead.states->alarms.empty());
    ASSERT_EQ(nearCamera->alarms.size(), 1u);
    EXPECT_TRUE(farCamera->alarms.empty());
    EXPECT_EQ(nearCamera->alarms[0].LastDetectedPosition(), ef::Vector3(0, HipsHeight, 0)) << "not sent to the body";
}

TEST_F(Roster, DroppedWeaponsFlyOffAtTheDropSpeedAndSpinAsFast) {
    MakeRoster(5);
    Guard g = MakeGuard("Armed", {0, 0, 0}, 2);
    WakeAndActivate();
    std::vector<game::RagdolledBone*> pieces;
    // Listed before the death, while the pieces are still the guard's weapons.
    for (const auto& w : g.enemy->_weapons) pieces.push_back(w.Get());

    g.enemy->GetDamage(1);
    for (game::RagdolledBone* piece : pieces) {
        // The pieces leave the guard's hierarchy and hang under the trash collector instead.
        EXPECT_EQ(piece->GetTransform()->GetParent(), trash->GetTransform());
        ef::Rigidbody* body = piece->Rigidbody();
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_FALSE(piece->GetComponent<ef::BoxCollider>()->IsTrigger());
        // The tunable is used as a speed: the velocity's length equals it directly, with no
        // division by the body's mass.
        EXPECT_NEAR(glm::length(body->GetVelocity()), g.enemy->_dropWeaponForce, 1e-3f);
        // Compares the two vectors whole, so the spin has the direction of the flight as well as
        // its size.
        EXPECT_NEAR(glm::distance(body->GetAngularVelocity(), body->GetVelocity()), 0.0f, 1e-3f);
    }
    // Both pieces have the same speed, so a difference between their velocities can only be one of
    // direction.
    EXPECT_GT(glm::distance(pieces[0]->Rigidbody()->GetVelocity(), pieces[1]->Rigidbody()->GetVelocity()), 1e-3f)
        << "both pieces flew the same way";
}

TEST_F(Roster, ADeadGuardLosesItsAIPartsAtTheEndOfTheFrame) {
    MakeRoster(5);
    Guard g = MakeGuard("Guard", {0, 0, 0});
    auto* destroyer = g.enemy->_enemyDestroyer.Get();
    auto* symbols = ef::GameObject::Create("Symbols", g.root()->GetTransform());
    auto* trigger = ef::GameObject::Create("Trigger", g.root()->GetTransform())->AddComponent<ef::BoxCollider>();
    destroyer->_aiStatesSymbols = symbols;
    destroyer->_triggers = {trigger};
    destroyer->_collider = g.root()->AddComponent<ef::BoxCollider>();
    WakeAndActivate();
    // These references turn false once their object is destroyed, which a raw pointer could not
    // show.
    ef::Ref<ef::GameObject> symbolsRef(symbols);
    ef::Ref<ef::BoxCollider> triggerRef(trigger);

    g.enemy->GetDamage(1);
    EXPECT_TRUE(symbolsRef) << "destruction waits for the end of the frame";
    Run(Frame);
    EXPECT_FALSE(symbolsRef);
    EXPECT_FALSE(triggerRef);
    // This collider sits on the guard's root, so here a single component is removed while its
    // object lives on.
    EXPECT_FALSE(destroyer->_collider);
    EXPECT_TRUE(g.root()) << "the body stays for the ragdoll";
}

// Combines a negative alarm radius, a negative delay, a repeated name and a missing hips bone.
// Each must be reported under its own name, and none may stop the guards from joining.
TEST_F(Roster, BadTunablesAreReportedByFieldAndTheGuardsStillStart) {
    MakeRoster(-2, -1);
    Guard a = MakeGuard("Twin", {0, 0, 0});
    Guard b = MakeGuard("Twin", {2, 0, 0});
    // Cleared before Wake, so that the guard starts up without it and the report can be made.
    b.enemy->_hips.Reset();
    Wake();
    // Long enough for the delay used in place of -1 to pass, so both guards are on the roster.
    Run(0.8f);
    EXPECT_TRUE(Logged("'Enemies': _dieEnemyAlarmDistane is -2"));
    EXPECT_TRUE(Logged("'Enemies': _startDelay is -1"));
    EXPECT_TRUE(Logged("two guards are named 'Twin'"));
    EXPECT_TRUE(Logged("Guard 'Twin': PatrolingEnemy._hips is not set"));
    EXPECT_EQ(roster->AliveEnemies().size(), 2u);
    a.enemy->ApplyDamage();
    // The second guard is exactly 2 m away. A comparison of squared distances alone would accept
    // it, since (-2) x (-2) = 4 reaches 4, so the sign has to count.
    EXPECT_TRUE(b.states->alarms.empty()) << "a negative radius must alarm nobody";
}

}  // namespace
}  // namespace aitest
