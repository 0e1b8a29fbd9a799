// A guard's body from the grab on: carried at the grab point, thrown along the scripted
// arc at another guard or flung ahead, limp as a jointed ragdoll, and the impacts that
// count as kills, each once.
#include "FightFixture.h"

#include <fstream>

#include "engine/core/Input.h"
#include "game/ai/BodyJump.h"
#include "game/ai/CharacterGrabController.h"
#include "game/ai/RagdollController.h"
#include "game/ai/RagdolledBone.h"

namespace aitest {
namespace {

using game::PatrolingEnemy;

class Fight : public FightTest {
protected:
    // A single kinematic bone makes the guard not limp. Empty bone references are skipped, and a
    // guard with no bones at all counts as limp, so a test that relies on this should also see it
    // false beforehand. Each bone that is present must have a rigid body.
    static bool Limp(PatrolingEnemy* guard) {
        for (const auto& bone : guard->GetComponent<game::RagdollController>()->RagdolledBones())
            if (bone && bone->Rigidbody()->IsKinematic()) return false;
        return true;
    }
    /// Grabs `guard` with the hand and carries it for half a second.
    void Carry(PatrolingEnemy* guard) {
        guard->Grab(hand, true);
        Run(0.5f);
    }
};

TEST_F(Fight, AGrabbedGuardDiesAtOnceAndRidesTheGrabPointWithoutCountingAKill) {
    PatrolingEnemy* guard = PlaceGuard("Guard", {0, 0, 2});
    Run(0.2f);
    ASSERT_TRUE(guard->GrabAvilable()) << "a calm guard can be grabbed";
    Carry(guard);
    EXPECT_FALSE(guard->IsAlive());
    EXPECT_EQ(Kills(), 0) << "the kill counts when the body strikes, not at the grab";
    EXPECT_EQ(guard->GetTransform()->GetParent(), hand);
    // The hand moves only after the grab, so the distance check proves that the body keeps
    // following and did not merely start at the right place.
    hand->SetPosition({1, 2.5f, -1});
    Run(0.1f);
    EXPECT_LT(glm::distance(guard->GetTransform()->GetPosition(), hand->GetPosition()), 1e-3f) << "the body follows the hand";
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Fight, AGuardThrownAtAnotherKillsItAndBothKillsCountOnce) {
    PatrolingEnemy* thrown = PlaceGuard("Thrown", {0, 0, 2});
    PatrolingEnemy* target = PlaceGuard("Target", {0, 0, 9});
    Run(0.2f);
    Carry(thrown);
    // Read before the throw, as the reference for how far the impact shoves the target along z.
    const float targetZ = target->Postion().z;
    thrown->Throw(target->GetTransform());
    ASSERT_TRUE(RunUntil(3, [&] { return !target->IsAlive(); })) << "the flying body never reached the target";
    EXPECT_TRUE(thrown->DamageIsAplayed());
    EXPECT_TRUE(target->DamageIsAplayed());
    EXPECT_EQ(Kills(), 2);
    // Long enough for both bodies to drop and hit the floor; an impact that counted a second time
    // would raise the total above 2.
    Run(1.5f);
    EXPECT_EQ(Kills(), 2) << "the bodies striking the floor afterwards counted again";
    EXPECT_TRUE(Limp(target));
    EXPECT_GT(target->Postion().z, targetZ) << "the struck guard is pushed away from where the throw began";
    EXPECT_TRUE(roster->AliveEnemies().empty());
}

TEST_F(Fight, ABodyFlungAheadCountsItsKillWhenItLands) {
    PatrolingEnemy* guard = PlaceGuard("Guard", {0, 0, 2});
    Run(0.2f);
    Carry(guard);
    guard->Push({0, 0, 6});
    EXPECT_TRUE(Limp(guard));
    EXPECT_NE(guard->GetTransform()->GetParent(), hand) << "the hand let the body go";
    ASSERT_TRUE(RunUntil(3, [&] { return guard->DamageIsAplayed(); })) << "the body never struck the floor";
    EXPECT_EQ(Kills(), 1);
    // Two more seconds give the body time to bounce and settle, so repeated floor contacts would
    // show up as extra kills.
    Run(2);
    EXPECT_EQ(Kills(), 1);
    EXPECT_LT(guard->Postion().y, 0.6f) << "the ragdoll lies on the floor";
}

TEST_F(Fight, TheDevelopmentKeyTurnsEveryGuardIntoARagdoll) {
    PatrolingEnemy* a = PlaceGuard("Guard A", {-2, 0, 3});
    PatrolingEnemy* b = PlaceGuard("Guard B", {2, 0, 3});
    Run(0.2f);
    // The baseline: without it, the checks after the key press would also pass for guards that
    // were limp from the start.
    EXPECT_FALSE(Limp(a));
    // Queued input needs frames to take effect, so the press is followed by a run. The release is
    // queued before the checks but is only processed in the later two-second run.
    ef::Input::QueueKey("R", true);
    Run(0.1f);
    ef::Input::QueueKey("R", false);
    EXPECT_TRUE(Limp(a));
    EXPECT_TRUE(Limp(b));
    Run(2);
    EXPECT_LT(a->Postion().y, 0.6f) << "the ragdoll did not fall";
    // The joints hold: the head stays within a neck's length of the chest.
    ef::GameObject* head = a->GetGameObject()->GetComponentsInChildren<game::RagdolledBone>()[4]->GetGameObject();
    // The index 4 above depends on the order of the bones in the prefab's hierarchy; this stops
    // the test if that order changes, before the distance is measured between the wrong parts.
    ASSERT_EQ(head->GetName(), "Head");
    ef::GameObject* spine = head->GetTransform()->GetParent()->GetGameObject();
    EXPECT_LT(glm::distance(head->GetTransform()->GetPosition(), spine->GetTransform()->GetPosition()), 0.85f);
}

TEST_F(Fight, ABoneWithoutARigidBodyIsNamedAndTheRestOfTheRagdollStillFalls) {
    // The shipped guard with its left arm's rigid body taken out, as a broken prefab has it.
    std::ifstream file(std::string(EIGHTFOLD_SOURCE_DIR) + "/assets/" + GuardPrefab);
    // Parsing throws on a missing or malformed file, so a wrong path fails the test here and not
    // in some later check.
    nlohmann::json prefab = nlohmann::json::parse(file);
    for (auto& object : prefab["objects"]) {
        if (object["name"] != "LeftArm") continue;
        // The components are copied into a new array, not erased during the walk over them; the
        // remaining ones keep their order.
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& c : object["components"])
            if (c["type"] != "Rigidbody") kept.push_back(c);
        object["components"] = kept;
    }
    ef::SceneLoader::LoadJson(prefab, "guard without an arm body");
    Run(0.2f);
    // Exactly one message after many frames means the fault is reported once, not every frame. It
    // is an assertion because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << "expected one message for the bone";
    EXPECT_NE(errors[0].find("LeftArm"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("_rigidbody"), std::string::npos) << errors[0];
    auto* guard = engine->FindObjectOfType<PatrolingEnemy>();
    ASSERT_NE(guard, nullptr);
    // The ragdoll is started directly, without a grab or a kill, so the fall depends only on the
    // bones that still have bodies.
    guard->GetComponent<game::RagdollController>()->ActivateRagdoll();
    Run(2);
    EXPECT_LT(guard->Postion().y, 0.6f) << "the rest of the ragdoll did not fall";
}

struct ArcCase {
    float scripted;       // _totalScriptableWay
    bool reachesTarget;   // the body ends the scripted part on the target point
};

class Arc : public FightTest, public ::testing::WithParamInterface<ArcCase> {};

// The crate flies from (0, 1, 0) to the target at (0, 1, 5) raised by the bias, which is (0, 1.5,
// 5). With a fraction of 1 or more it should end there; with 0.6 it is let go at about 0.6 * 5 = 3
// along z, inside the 2 to 4 window checked below.
TEST_P(Arc, TheScriptedFlightEndsOnceItsProgressPassesTheScriptedFraction) {
    auto* go = ef::GameObject::Create("Crate");
    go->GetTransform()->SetPosition({0, 1, 0});
    go->AddComponent<ef::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    auto* body = go->AddComponent<ef::Rigidbody>();
    auto* jump = go->AddComponent<game::BodyJump>();
    jump->Body = body;
    jump->Speed = 10;
    jump->Bias = {0, 0.5f, 0};
    jump->_totalScriptableWay = GetParam().scripted;
    auto* target = ef::GameObject::Create("Target")->GetTransform();
    target->SetPosition({0, 1, 5});
    float highest = 0;
    // Counted, not just flagged, so that an end event raised twice fails the test.
    int ends = 0;
    jump->JumpStep().Subscribe({[&] { highest = std::max(highest, go->GetTransform()->GetPosition().y); }});
    ef::Vector3 endAt{0.0f};
    // The position is taken inside the callback because the run goes on after the flight ends, and
    // by then the crate may have moved on. The callbacks hold references to these locals, so the
    // jump must be run only within this test.
    jump->JumpEnd().Subscribe({[&] { ++ends; endAt = go->GetTransform()->GetPosition(); }});
    jump->Jump(target);
    EXPECT_TRUE(body->IsKinematic());
    Run(1.5f);
    EXPECT_EQ(ends, 1);
    // The straight line climbs from 1 m to 1.5 m; the arc's height is blended in with the
    // progress, so it peaks late, well above the line.
    EXPECT_GT(highest, 2.1f) << "no arc above the straight line";
    if (GetParam().reachesTarget) {
        EXPECT_LT(glm::distance(endAt, ef::Vector3(0, 1.5f, 5)), 0.05f) << "the body ends on the target plus its bias";
    } else {
        EXPECT_LT(endAt.z, 4.0f) << "released well before the target";
        EXPECT_GT(endAt.z, 2.0f);
    }
}

// The 1.5 case sets a fraction beyond full progress: the flight must still end, and at the same
// point as with 1.0.
INSTANTIATE_TEST_SUITE_P(Fractions, Arc, ::testing::Values(ArcCase{1.0f, true}, ArcCase{1.5f, true}, ArcCase{0.6f, false}));

}  // namespace
}  // namespace aitest

namespace aitest {
namespace {

class FightReplay : public FightTest {
protected:
    /// One throw of a guard at another from a fresh world; where every bone of both ends up.
    std::vector<ef::Vector3> ThrowOnce() {
        // The test framework has already set up a world before the test body runs, so that one is
        // torn down first. The last world made here is left standing for the framework's own
        // TearDown, which keeps the pairs balanced.
        TearDown();
        SetUp();
        PatrolingEnemy* thrown = PlaceGuard("Thrown", {0, 0, 2});
        // The 0.4 sideways offset makes the throw slightly oblique, so the comparison also covers
        // movement along x.
        PatrolingEnemy* target = PlaceGuard("Target", {0.4f, 0, 8});
        Run(0.2f);
        thrown->Grab(hand, false);
        Run(0.5f);
        thrown->Throw(target->GetTransform());
        Run(2.5f);
        std::vector<ef::Vector3> out;
        // Thrown first, then target, in both runs, so that the same index means the same bone.
        // Positions are copied out because the next call destroys these guards.
        for (PatrolingEnemy* guard : {thrown, target})
            for (game::RagdolledBone* bone : guard->GetGameObject()->GetComponentsInChildren<game::RagdolledBone>(true))
                out.push_back(bone->GetTransform()->GetPosition());
        return out;
    }
};

TEST_F(FightReplay, TheSameThrowEndsTheSameWayEveryRun) {
    const std::vector<ef::Vector3> first = ThrowOnce();
    const std::vector<ef::Vector3> second = ThrowOnce();
    ASSERT_EQ(first.size(), second.size());
    // Two empty lists would have equal sizes and skip the loop, passing without comparing
    // anything.
    ASSERT_FALSE(first.empty());
    // The comparison is exact, with no tolerance: any difference between runs in step order or
    // leftover state that shifts a bone even slightly fails here.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "bone " << i;
}

}  // namespace
}  // namespace aitest
