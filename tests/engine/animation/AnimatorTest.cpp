#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/core/Core.h"

using namespace ef;

namespace {

struct Listener : Behaviour {
    EF_COMPONENT(Listener, Behaviour)
public:
    std::vector<uint64_t> shotFrames;
    static void Reflect(TypeBuilder<Listener>& t) { t.Method("Shoot", &Listener::Shoot); }
    void Shoot() { shotFrames.push_back(Time::FrameCount()); }
};
EF_REGISTER_COMPONENT(Listener)

AnimatorController GuardController() {
    AnimatorController c;
    c.defaultState = "Idle";
    AnimatorState idle{"Idle", "Idle", 1, "", {}};
    AnimatorState attack{"Attack", "Shoot", 1, "", {}};
    attack.events.push_back({0.4f, "Shoot"});  // Shoot is 0.5 s long
    c.states = {idle, attack};
    c.transitions.push_back({"Idle", "Attack", {{"Attack", ConditionMode::If, 0}}, false, 1});
    c.transitions.push_back({"Attack", "Idle", {{"Calm", ConditionMode::If, 0}}, false, 1});
    return c;
}

struct Fixture {
    Engine engine;
    GameObject* go = GameObject::Create("Guard");
    Animator* animator = go->AddComponent<Animator>();
    Listener* listener = go->AddComponent<Listener>();
    Fixture() { animator->SetController(GuardController()); }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
};

}  // namespace

TEST(Animator, TriggerFiresOneTransitionAndIsConsumed) {
    Fixture f;
    f.Frames(1);
    EXPECT_EQ(f.animator->CurrentState(), "Idle");
    f.animator->Parameters().SetTrigger("Attack");
    f.Frames(1);
    EXPECT_EQ(f.animator->CurrentState(), "Attack");
    EXPECT_FALSE(f.animator->Parameters().GetTrigger("Attack"));
    // Back to idle by a bool: the consumed trigger does not send it to Attack again.
    f.animator->SetBool("Calm", true);
    f.Frames(1);
    f.animator->SetBool("Calm", false);
    f.Frames(3);
    EXPECT_EQ(f.animator->CurrentState(), "Idle");
}

TEST(Animator, EventFiresOncePerLoopAtItsFrameAndSpeedScalesTime) {
    for (float speed : {1.0f, 2.0f}) {
        Fixture f;
        f.animator->SetSpeed(speed);
        f.animator->Play("Attack");
        uint64_t start = Time::FrameCount();
        f.Frames(30);  // 3 s at 0.1 s frames
        auto& shots = f.listener->shotFrames;
        // Loop length 0.5 s / speed; the event sits at 0.4 s of each loop.
        float loop = 0.5f / speed;
        size_t expected = 0;
        for (float t = 0.4f / speed; t <= 3.0f + 1e-4f; t += loop) ++expected;
        ASSERT_EQ(shots.size(), expected) << "speed " << speed;
        // The first shot lands in the frame whose span contains 0.4 s / speed.
        uint64_t firstFrame = start + static_cast<uint64_t>(std::ceil(0.4f / speed / 0.1f - 1e-4f));
        EXPECT_EQ(shots.front(), firstFrame) << "speed " << speed;
    }
}

TEST(Animator, DisabledAnimatorKeepsItsPose) {
    Engine engine;
    GameObject* guard = GameObject::Create("Guard");
    GameObject* arm = GameObject::Create("RightArm", guard->GetTransform());
    auto* animator = guard->AddComponent<Animator>();
    animator->SetController(GuardController());
    animator->Play("Attack");
    engine.Frame(0.1f);
    Quaternion posed = arm->GetTransform()->GetLocalRotation();
    EXPECT_GT(Math::Angle(posed, QuaternionIdentity), 10.0f);
    animator->SetEnabled(false);
    for (int i = 0; i < 5; ++i) engine.Frame(0.1f);
    EXPECT_EQ(arm->GetTransform()->GetLocalRotation(), posed);
}

TEST(Animator, ANestedAnimatorOwnsTheBonesBelowIt) {
    // A guard's alert symbol animates its own "Body" while the guard's clips pose the
    // guard's "Body": each animator poses only its own.
    Engine engine;
    GameObject* guard = GameObject::Create("Guard");
    GameObject* body = GameObject::Create("Body", guard->GetTransform());
    // Last among the guard's children, so a search through it would meet its Body first.
    GameObject* symbol = GameObject::Create("Symbol", guard->GetTransform());
    GameObject* symbolBody = GameObject::Create("Body", symbol->GetTransform());
    symbolBody->GetTransform()->SetLocalPosition({0, 2, 0});
    auto* guardAnimator = guard->AddComponent<Animator>();
    AnimatorController dying;
    dying.defaultState = "Death";
    dying.states = {{"Death", "Death", 1, "", {}}};
    guardAnimator->SetController(dying);
    symbol->AddComponent<Animator>();
    engine.Frame(0.3f);
    EXPECT_GT(Math::Angle(body->GetTransform()->GetLocalRotation(), QuaternionIdentity), 10.0f);
    EXPECT_EQ(symbolBody->GetTransform()->GetLocalRotation(), QuaternionIdentity);
    EXPECT_EQ(symbolBody->GetTransform()->GetLocalPosition(), Vector3(0, 2, 0));
}

TEST(Animator, SwappedSetsFollowStateNamesAndBonesOffTheClipReturnToRest) {
    // The shotgun set lists its states in another order than the pistol set; the
    // animator must follow the names, and "Any" must not loop a state into itself.
    Fixture f;
    GameObject* arm = GameObject::Create("RightArm", f.go->GetTransform());
    f.Frames(1);
    AnimatorController shotgun;
    shotgun.defaultState = "Idle";
    shotgun.states = {{"Attack", "Shoot", 1, "", {}}, {"Idle", "Idle", 1, "", {}}};
    shotgun.transitions.push_back({"Any", "Attack", {{"Attack", ConditionMode::If, 0}}, false, 1});
    shotgun.transitions.push_back({"Attack", "Idle", {{"Calm", ConditionMode::If, 0}}, false, 1});
    shotgun.transitions.push_back({"Idle", "Reload", {{"Reload", ConditionMode::If, 0}}, false, 1});
    f.animator->SetController(shotgun);
    f.Frames(1);
    EXPECT_EQ(f.animator->CurrentState(), "Idle");

    f.animator->SetTrigger("Attack");
    f.Frames(1);
    EXPECT_EQ(f.animator->CurrentState(), "Attack");
    EXPECT_GT(Math::Angle(arm->GetTransform()->GetLocalRotation(), QuaternionIdentity), 10.0f);
    f.animator->SetTrigger("Attack");
    f.Frames(1);
    EXPECT_EQ(f.animator->CurrentState(), "Attack");
    EXPECT_TRUE(f.animator->Parameters().GetTrigger("Attack")) << "Any looped Attack into itself";
    f.animator->ResetTrigger("Attack");

    f.animator->SetBool("Calm", true);
    f.Frames(1);
    f.animator->SetBool("Calm", false);
    EXPECT_EQ(f.animator->CurrentState(), "Idle");
    EXPECT_EQ(arm->GetTransform()->GetLocalRotation(), QuaternionIdentity) << "the idle clip leaves the arm at rest";

    // A transition to a state the set lacks consumes its trigger and stays put.
    f.animator->SetTrigger("Reload");
    f.Frames(1);
    EXPECT_EQ(f.animator->CurrentState(), "Idle");
    EXPECT_FALSE(f.animator->Parameters().GetTrigger("Reload"));
}

// The animator reads its transitions' parameters by slot: a parameter first set after the
// animator started must still be seen, and a cleared set declared again in another order
// must still be read by name, not through the slots of the old set.
TEST(Animator, ParametersAreFollowedByNameWhenDeclaredLateOrClearedAndDeclaredAgain) {
    Fixture f;
    f.Frames(2);
    f.animator->Parameters().SetTrigger("Attack");  // unknown while the first frames ran
    f.Frames(1);
    EXPECT_EQ(f.animator->CurrentState(), "Attack");
    f.animator->SetBool("Calm", true);
    f.Frames(1);
    ASSERT_EQ(f.animator->CurrentState(), "Idle");

    f.animator->Parameters().Clear();
    f.animator->SetBool("Calm", true);  // now in the slot "Attack" had
    f.Frames(2);
    EXPECT_EQ(f.animator->CurrentState(), "Idle") << "Calm read as the Attack trigger";
    f.animator->SetTrigger("Attack");
    f.Frames(1);
    EXPECT_EQ(f.animator->CurrentState(), "Idle") << "Calm still holds, so Attack goes back at once";
    EXPECT_FALSE(f.animator->Parameters().GetTrigger("Attack")) << "the trigger was consumed";
    EXPECT_TRUE(f.animator->GetBool("Calm")) << "a bool is never consumed";
}
