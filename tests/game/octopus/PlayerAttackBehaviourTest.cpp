// The octopus's hand: grabbing guards and props in sight, throwing them at the enemy the
// forward ray finds (or straight ahead when none comes), and slapping what cannot be
// grabbed, with the animation's events switching the damage box.
#include <gmock/gmock.h>

#include "CombatFixture.h"
#include "engine/animation/Animator.h"
#include "game/octopus/PlayerAnimationHandler.h"
#include "game/octopus/PlayerAttackBehaviour.h"
#include "game/octopus/PlayerDamageTrigger.h"
#include "game/octopus/ToEnemyRaycaster.h"

using namespace octotest;
using game::PlayerAttackBehaviour;

namespace {


// Tests the hand that grabs, throws and slaps, on a rig of its own beside the octopus that Build
// makes. SetUp wires two detectors, a damage box, three grab points, a forward ray and an animator
// to the attack behaviour, then activates them together. Tests place fake guards, props or a
// prison in front of the hand, run game time, and read what the fakes recorded. The flow is grab,
// half a second until ready, throw clip on a target or after a further wait, release inside the
// clip, short pause. Most run lengths are chosen to fall just before or after one of those
// moments.
class Hand : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Build();
        // The hand's head stands apart from the octopus's own, at x = 20 facing +z.
        hand = ef::GameObject::Create("Hand");
        // Stays inactive while its components are added and wired, so that none starts work with
        // references still missing.
        hand->SetActive(false);
        hand->GetTransform()->SetPosition({20, 0, 0});
        grabTrigger = Detector("Grab Trigger", true);
        attackTrigger = Detector("Attack Trigger", false);
        auto* slapBox = Box("Slap Box", {20, 0, 0.5f}, {1, 1, 1}, 31, true);
        // The box was placed in world coordinates, at the hand's x = 20, so the parenting has to
        // keep its world position.
        slapBox->GetTransform()->SetParent(hand->GetTransform(), true);
        slap = slapBox->AddComponent<game::PlayerDamageTrigger>();
        // The first two points hold guards and the third holds props; the tests compare against
        // these indices.
        for (int i = 0; i < 3; ++i) {
            points[i] = ef::GameObject::Create("Grab Point", hand->GetTransform())->GetTransform();
            points[i]->SetLocalPosition({0, 0.5f, 0.2f * i});
        }
        ray = hand->AddComponent<game::ToEnemyRaycaster>();
        ray->_detectLayer = (1 << Wall) | (1 << Prop) | (1 << Bone) | (1 << Body) | (1 << GuardTriggerLayer);
        ray->_detectVisibleLayer = (1 << Wall) | (1 << Bone) | (1 << Body);
        // Targets in the tests stand 5 ahead: within the ray's range but well outside the
        // detectors.
        ray->_maxDistance = 10;
        animator = hand->AddComponent<ef::Animator>();
        animator->SetController(Animations());
        attack = hand->AddComponent<PlayerAttackBehaviour>();
        attack->_playerGrabTrigger = grabTrigger;
        attack->_playerAttackTrigger = attackTrigger;
        attack->_playerDamageTriggers = {slap};
        attack->_grab1Point = points[0];
        attack->_grab2Point = points[1];
        attack->_grab3Point = points[2];
        attack->_toEnemyRaycaster = ray;
        attack->_animator = animator;
        // Seconds a ready hand waits for a target before it throws straight ahead.
        attack->_forcedThrowDeley = 1;
        attack->_nonTargetThrowForce = 12;
        attack->_hitForce = 7;
        hand->AddComponent<game::PlayerAnimationHandler>()->_playerAttack = attack;
        hand->SetActive(true);
        Steps(1);
    }

    game::PlayerDetector* Detector(const char* name, bool grab) {
        auto* d = MakeDetector(name, {20, 0, 0.6f}, grab, !grab);
        // Centred 0.6 ahead with radius 0.8, the sphere spans z from -0.2 to 1.4. Things put at
        // 0.9 or 1 are therefore inside it, and those at 5 are not.
        d->GetComponent<ef::SphereCollider>()->SetRadius(0.8f);
        d->GetTransform()->SetParent(hand->GetTransform(), true);
        return d;
    }

    /// The octopus's attack clips, as the level rig plays them.
    static ef::AnimatorController Animations() {
        auto when = [](const char* p) { return std::vector<ef::AnimatorCondition>{{p, ef::ConditionMode::If, 0}}; };
        ef::AnimatorController c;
        c.defaultState = "Idle";
        c.states = {{"Idle", "Idle"}, {"Cast Forward", "Octopus Cast Forward"}, {"Armature_Attack2", "Armature_Attack2"}};
        // The throw can start from any state, the slap only from Idle. Both clips go back to Idle
        // without a condition, once they have played through.
        c.transitions = {{"Any", "Cast Forward", when("Cast Forward")},
                         {"Idle", "Armature_Attack2", when("Attacking")},
                         {"Cast Forward", "Idle", {}, true, 1},
                         {"Armature_Attack2", "Idle", {}, true, 1}};
        return c;
    }

    /// Runs frames for `seconds` of game time.
    void Run(float seconds) { Steps(static_cast<int>(seconds / Step + 0.5f)); }
    ef::Vector3 Ahead(float metres, float side = 0) const { return {20 + side, 0, metres}; }

    ef::GameObject* hand = nullptr;
    game::PlayerDetector* grabTrigger = nullptr;
    game::PlayerDetector* attackTrigger = nullptr;
    game::PlayerDamageTrigger* slap = nullptr;
    ef::Transform* points[3] = {};
    game::ToEnemyRaycaster* ray = nullptr;
    ef::Animator* animator = nullptr;
    PlayerAttackBehaviour* attack = nullptr;
};

TEST_F(Hand, AGuardInSightIsCarriedAndFlungStraightAheadWhenNoTargetComes) {
    FakeGuard* guard = MakeGuard("Guard", Ahead(0.9f), true);
    Steps(3);
    ASSERT_EQ(guard->grabs, 1);
    EXPECT_TRUE(guard->grabbedAt == points[0] || guard->grabbedAt == points[1]);
    // Which point is used varies from grab to grab, so the test accepts either one but ties the
    // pose to it.
    EXPECT_EQ(guard->firstPose, guard->grabbedAt == points[0]) << "the first pose goes with the first point";
    EXPECT_FALSE(attack->IsRedyToAction());

    // Ready after 0.5 s, then 1 s of waiting for a target; the throw clip releases 0.3 s in.
    Run(1.7f);
    // 0.5 + 1 + 0.3 puts the release about 1.8 s after the grab: this check falls just before it
    // and the next one just after.
    EXPECT_FALSE(guard->pushed);
    Run(0.2f);
    ASSERT_TRUE(guard->pushed);
    EXPECT_NEAR(guard->pushDirection.z, 12, 1e-3f) << "the head's forward axis times the throw force";
    EXPECT_EQ(guard->thrownAt, nullptr);
    EXPECT_TRUE(attack->IsRedyToAction());
    EXPECT_FALSE(attack->IsCarrying());
    EXPECT_THAT(log.back().text, "Haptics throw");
}

TEST_F(Hand, TheFirstEnemyAheadOnceReadyBecomesTheTarget) {
    FakeGuard* target = MakeGuard("Target", Ahead(5));
    FakeGuard* guard = MakeGuard("Guard", Ahead(0.9f), true);
    Steps(3);
    ASSERT_EQ(guard->grabs, 1);
    EXPECT_EQ(target->grabs, 0) << "not in the triggers";
    // Still short of the half second; the 0.2 s that follow cross it. The clip then starts at
    // once, because a target in the ray skips the one-second wait.
    Run(0.4f);
    EXPECT_EQ(animator->CurrentState(), "Idle") << "not ready to throw during the first half second";
    Run(0.2f);
    EXPECT_EQ(animator->CurrentState(), "Cast Forward");
    Run(0.4f);
    EXPECT_EQ(guard->thrownAt, target->GetTransform());
    EXPECT_FALSE(guard->pushed) << "no untargeted throw follows";
    // Longer than the forced-throw wait, so a timer left running from the grab would show up as a
    // push.
    Run(1.5f);
    EXPECT_FALSE(guard->pushed);
}

TEST_F(Hand, ThePrisonIsATargetOnlyOnceEveryGuardIsDead) {
    FakePrison* prison = MakePrison(Ahead(5));
    // The prison stays in the ray for both rounds, so only guardsAlive can change the outcome.
    for (bool anyGuardLeft : {true, false}) {
        SCOPED_TRACE(anyGuardLeft ? "a guard still lives" : "every guard is dead");
        guardsAlive = anyGuardLeft;
        Run(0.3f);  // past the pause after the last release
        FakeGuard* guard = MakeGuard("Guard", Ahead(0.9f), true);
        Steps(3);
        ASSERT_EQ(guard->grabs, 1);
        // Covers the longer of the two paths, the untargeted throw at about 1.8 s.
        Run(2);
        if (anyGuardLeft) {
            EXPECT_TRUE(guard->pushed) << "flung straight ahead instead";
        } else {
            EXPECT_EQ(guard->thrownAt, prison->GetTransform());
        }
    }
}

TEST_F(Hand, APropInSightIsCarriedFromItsOwnPointButAUsedOneIsLeft) {
    auto* used = Box("Used Chair", Ahead(1), {0.4f, 0.4f, 0.4f}, Prop)->AddComponent<FakeProp>();
    used->used = true;
    used->collider = used->GetComponent<ef::BoxCollider>();
    Steps(3);
    EXPECT_EQ(used->grabs, 0);
    // Removed because the next chair takes exactly the same place.
    ef::Object::Destroy(used->GetGameObject());

    auto* chair = Box("Chair", Ahead(1), {0.4f, 0.4f, 0.4f}, Prop)->AddComponent<FakeProp>();
    chair->collider = chair->GetComponent<ef::BoxCollider>();
    Steps(3);
    ASSERT_EQ(chair->grabs, 1);
    EXPECT_EQ(chair->grabbedAt, points[2]);
    EXPECT_TRUE(chair->firstPose);
    Run(2);
    EXPECT_TRUE(chair->pushed);
}

TEST_F(Hand, NothingIsGrabbedBetweenTheThrowClipStartingAndTheRelease) {
    auto prop = [this](const char* name) {
        auto* p = Box(name, Ahead(1), {0.4f, 0.4f, 0.4f}, Prop)->AddComponent<FakeProp>();
        p->collider = p->GetComponent<ef::BoxCollider>();
        return p;
    };
    FakeProp* first = prop("First");
    Steps(3);
    ASSERT_EQ(first->grabs, 1);
    // Lands between the clip's start at about 1.5 s and the release at about 1.8 s, the gap this
    // test is about.
    Run(1.55f);  // the straight-ahead throw has begun; its release comes 0.3 s in
    ASSERT_EQ(animator->CurrentState(), "Cast Forward");
    FakeProp* second = prop("Second");
    Steps(4);
    EXPECT_EQ(second->grabs, 0) << "the hand is still full";
    Run(0.3f);
    EXPECT_TRUE(first->pushed) << "the release throws what was carried";
    Run(0.3f);
    EXPECT_TRUE(attack->IsRedyToAction());
    // Props are taken as they touch the trigger: this one touches it anew.
    second->GetTransform()->SetPosition(Ahead(5, 3));
    // Three to the side and five ahead is outside the trigger; the steps let the contact end, so
    // that coming back counts as a new touch.
    Steps(2);
    second->GetTransform()->SetPosition(Ahead(1));
    Steps(2);
    EXPECT_EQ(second->grabs, 1) << "the hand is free again";
}

TEST_F(Hand, AfterAReleaseTheNextGrabWaitsAMoment) {
    FakeGuard* first = MakeGuard("First", Ahead(0.9f), true);
    Steps(3);
    ASSERT_EQ(first->grabs, 1);
    Run(1.9f);
    ASSERT_TRUE(first->pushed);
    FakeGuard* second = MakeGuard("Second", Ahead(0.9f), true);
    Steps(4);
    EXPECT_EQ(second->grabs, 0) << "within 0.2 s of the release";
    Run(0.3f);
    // The second guard never moved: unlike a prop, a guard already inside the trigger is taken as
    // soon as the pause ends.
    EXPECT_EQ(second->grabs, 1);
}

TEST_F(Hand, AboutOneGuardGrabInThreeUsesTheFirstPose) {
    // Without the wait for a target a round is short: 0.5 s until ready, 0.3 s to the release and
    // 0.2 s of pause fit the one-second run below.
    attack->_forcedThrowDeley = 0;
    int first = 0;
    constexpr int Grabs = 60;
    for (int i = 0; i < Grabs; ++i) {
        FakeGuard* guard = MakeGuard("Guard", Ahead(0.9f), true);
        Steps(3);
        ASSERT_EQ(guard->grabs, 1) << "grab " << i;
        first += guard->firstPose;
        Run(1);  // flung ahead, and the pause after the release
        ASSERT_TRUE(guard->pushed);
        // Clears the spot, so the next round's guard is alone in the trigger.
        ef::Object::Destroy(guard->GetGameObject());
    }
    // One in three of 60 is 20; the count must lie strictly between 10 and 30, which rules out an
    // even split as the expected rate without demanding an exact number.
    EXPECT_GT(first, Grabs / 6);
    EXPECT_LT(first, Grabs / 2);
}

TEST_F(Hand, AGuardThatCannotBeGrabbedIsSlappedAndTheClipSwitchesTheDamageBox) {
    FakeGuard* guard = MakeGuard("Guard", Ahead(0.9f));
    Steps(3);
    EXPECT_EQ(guard->grabs, 0);
    EXPECT_TRUE(animator->GetBool(PlayerAttackBehaviour::AttackingParameter));
    EXPECT_FALSE(grabTrigger->GetGameObject()->ActiveSelf()) << "no grab while slapping";

    bool sawLive = false;
    // Looked at after every step, since the box is live for only part of the clip and a single
    // check could miss it.
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        sawLive |= slap->IsActive();
        if (slap->IsActive()) EXPECT_TRUE(attack->IsAttacking());
    }
    EXPECT_TRUE(sawLive) << "the damage box is live in the middle of the swipe";

    // The attacking flag holds for as long as the guard is there. Once it is gone, the run lets
    // the swipe finish, and the grab trigger comes back on.
    ef::Object::Destroy(guard->GetGameObject());
    Run(0.6f);
    EXPECT_FALSE(animator->GetBool(PlayerAttackBehaviour::AttackingParameter)) << "cleared once the guard is gone";
    EXPECT_FALSE(slap->IsActive());
    EXPECT_FALSE(attack->IsAttacking());
    EXPECT_TRUE(grabTrigger->GetGameObject()->ActiveSelf());
}

TEST_F(Hand, TheSlapSwingsToTheSideTheEnemyIsOn) {
    struct Case {
        const char* name;
        float side, ahead;
        bool left;
    };
    for (const Case& c : {Case{"left", -0.5f, 0.7f, true}, Case{"right", 0.5f, 0.7f, false},
                          Case{"straight ahead", 0, 1, false}}) {
        SCOPED_TRACE(c.name);
        // Preset to the opposite of the expected answer, so a side that is never written fails the
        // check. An enemy straight ahead counts as not left.
        animator->SetBool(PlayerAttackBehaviour::AttackLeftParameter, !c.left);
        FakePrison* prison = MakePrison(Ahead(c.ahead, c.side));
        Steps(3);
        EXPECT_EQ(animator->GetBool(PlayerAttackBehaviour::AttackLeftParameter), c.left);
        ef::Object::Destroy(prison->GetGameObject());
        // Lets the swipe end before the next case, which needs a fresh slap to choose its side.
        Run(1);
    }
}

TEST_F(Hand, NoGuardIsGrabbedWhileTheSlapClipPlays) {
    // Starts the clip directly, with no enemy near, so that the playing clip is the only thing
    // that can hold back the grab.
    animator->Play("Armature_Attack2");
    Steps(1);
    // The clip's end event switches the grab trigger back on a moment before the clip is
    // over; a guard coming in then must wait for the clip to end.
    attack->EndAttack();
    FakeGuard* guard = MakeGuard("Guard", Ahead(0.9f), true);
    Steps(3);
    EXPECT_EQ(guard->grabs, 0);
    // Outlasts the clip; the guard waiting inside the trigger is then taken without having to
    // enter again.
    Run(1);
    EXPECT_EQ(guard->grabs, 1) << "taken once the clip is over";
}

TEST_F(Hand, AGuardOutOfSightOrDeadIsNotTaken) {
    // Its line of sight passes x = -0.16 where the wall stands, clear of it, so being dead is the
    // only reason to leave this guard.
    FakeGuard* dead = MakeGuard("Dead", Ahead(0.9f, -0.4f), true);
    dead->alive = false;
    // Covers x from 0.15 to 0.45 at z = 0.35. The line from the head to the hidden guard at (0.6,
    // 0.9) crosses there at x = 0.23, so it is blocked, although that guard is inside the trigger.
    Box("Low Wall", Ahead(0.35f, 0.3f), {0.3f, 1, 0.1f}, Wall);
    FakeGuard* hidden = MakeGuard("Hidden", Ahead(0.9f, 0.6f), true);
    Steps(4);
    EXPECT_EQ(dead->grabs, 0);
    EXPECT_EQ(hidden->grabs, 0) << "a wall between the head and the guard";
}

}  // namespace
