// The order of life-cycle hooks: creation, frames, activation, enabling, destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

using namespace ef;
using namespace coretest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
// 0.05 / 0.02 = 2.5, so the first frame of a new engine fits two whole fixed steps.
constexpr float TwoSteps = 0.05f;   // with the default 0.02 s step
// Well below one step, even on top of the 0.01 s that a single TwoSteps frame leaves over, so no
// FixedUpdate is expected.
constexpr float NoStep = 0.001f;
}  // namespace

TEST(Lifecycle, HooksRunInFrameOrderFromCreationOn) {
    Engine engine;
    // The call list is static and outlives each Engine, so entries from an earlier test would
    // otherwise show up here.
    Calls().clear();
    GameObject::Create("A")->AddComponent<Probe>();
    EXPECT_THAT(CallsOf("A"), ElementsAre("Awake", "OnEnable"));

    Calls().clear();
    engine.Frame(TwoSteps);
    // Start comes ahead of the first FixedUpdate, not just ahead of Update, so physics code can
    // rely on what Start set up.
    EXPECT_THAT(CallsOf("A"), ElementsAre("Start", "FixedUpdate", "FixedUpdate", "Update", "LateUpdate"));

    Calls().clear();
    engine.Frame(NoStep);
    EXPECT_THAT(CallsOf("A"), ElementsAre("Update", "LateUpdate"));
}

TEST(Lifecycle, ObjectsWokenTogetherGetAwakeThenOnEnablePerComponentParentFirst) {
    Engine engine;
    GameObject* original = GameObject::Create("Rig");
    original->AddComponent<Probe>()->label = "r1";
    original->AddComponent<Probe>()->label = "r2";
    GameObject::Create("Arm", original->GetTransform())->AddComponent<Probe>()->label = "c1";
    // The originals woke one by one while being built, under their object names. Clearing leaves
    // only the clone, whose three components wake together.
    Calls().clear();

    Object::Instantiate(original);
    // Each component finishes both hooks before the next one begins. Running every Awake first
    // would give r1.Awake, r2.Awake instead and fail.
    EXPECT_THAT(Calls(), ElementsAre("r1.Awake", "r1.OnEnable", "r2.Awake", "r2.OnEnable", "c1.Awake", "c1.OnEnable"));
}

TEST(Lifecycle, ObjectsCreatedDuringAHookWakeAtOnceAndStartBeforeTheirFirstFrameHook) {
    for (std::string spawnIn : {"FixedUpdate", "Update", "LateUpdate"}) {
        SCOPED_TRACE("spawned in " + spawnIn);
        Engine engine;
        auto* spawner = GameObject::Create("S")->AddComponent<Probe>();
        bool spawned = false;
        // Assigned after AddComponent has already run Awake and OnEnable, so the action first sees
        // frame hooks. The spawned flag limits it to one B over the three frames; more objects
        // named B would mix their entries in CallsOf.
        spawner->action = [&](Probe&, const std::string& hook) {
            if (hook != spawnIn || spawned) return;
            spawned = true;
            GameObject::Create("B")->AddComponent<Probe>();
        };
        Calls().clear();
        for (int i = 0; i < 3; ++i) engine.Frame(TwoSteps);

        int at = IndexOf("S." + spawnIn);
        ASSERT_GE(at, 0);
        // Guards the two lookups after `at`, which would read past the end if B had not woken.
        ASSERT_GT(Calls().size(), size_t(at + 2));
        // Record writes the entry before it runs the action, so B's hooks must follow the spawning
        // hook directly, with nothing from S between them.
        EXPECT_EQ(Calls()[at + 1], "B.Awake");
        EXPECT_EQ(Calls()[at + 2], "B.OnEnable");

        auto b = CallsOf("B");
        ASSERT_GE(b.size(), 4u);
        EXPECT_EQ(b[2], "Start");
        // Past Awake, OnEnable and Start only frame hooks may appear, which also rules out a
        // second Start.
        for (size_t i = 3; i < b.size(); ++i)
            EXPECT_TRUE(b[i] == "FixedUpdate" || b[i] == "Update" || b[i] == "LateUpdate") << b[i];
        // Even when B is spawned in the LateUpdate of frame one, two more frames with fixed steps
        // follow, so it must have received some.
        EXPECT_GT(std::count(b.begin(), b.end(), "FixedUpdate"), 0);
    }
}

TEST(Lifecycle, ComponentsOfAnInactiveObjectWakeOnlyWhenItIsActivated) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    // Must come before AddComponent: on an active object the Probe would wake at once.
    a->SetActive(false);
    a->AddComponent<Probe>();
    GameObject::Create("C", a->GetTransform())->AddComponent<Probe>();
    Calls().clear();
    engine.Frame(TwoSteps);
    engine.Frame(TwoSteps);
    EXPECT_THAT(Calls(), IsEmpty());

    a->SetActive(true);
    // C is active by itself and slept only because of its parent, so one SetActive call wakes
    // both, parent first.
    EXPECT_THAT(Calls(), ElementsAre("A.Awake", "A.OnEnable", "C.Awake", "C.OnEnable"));
    Calls().clear();
    engine.Frame(NoStep);
    // Hooks run phase by phase: every waiting Start, then every Update, then every LateUpdate, and
    // not object by object.
    EXPECT_THAT(Calls(), ElementsAre("A.Start", "C.Start", "A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"));
}

TEST(Lifecycle, DeactivatingAParentDisablesItsTreeAndReactivatingEnablesItAgain) {
    Engine engine;
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<Probe>();
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    auto* childProbe = child->AddComponent<Probe>();
    GameObject* off = GameObject::Create("D", parent->GetTransform());
    off->AddComponent<Probe>();
    off->SetActive(false);
    engine.Frame(NoStep);
    Calls().clear();

    parent->SetActive(false);
    // D is absent because its own SetActive(false) had already disabled it.
    EXPECT_THAT(Calls(), ElementsAre("P.OnDisable", "C.OnDisable"));
    // Deactivating the parent leaves the child's own flag alone; only the state derived from the
    // hierarchy changes. That is how reactivation can tell C from D.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(childProbe->IsActiveAndEnabled());
    Calls().clear();
    engine.Frame(TwoSteps);
    EXPECT_THAT(Calls(), IsEmpty()) << "an inactive tree gets no per-frame hooks";

    parent->SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("P.OnEnable", "C.OnEnable")) << "no second Awake; D stays inactive by itself";
    Calls().clear();
    engine.Frame(NoStep);
    EXPECT_THAT(CallsOf("C"), ElementsAre("Update", "LateUpdate")) << "no second Start";
    EXPECT_THAT(CallsOf("D"), IsEmpty());
}

TEST(Lifecycle, ADisabledComponentGetsNoFrameHooksAndStartsOnlyOnceEnabled) {
    Engine engine;
    auto* probe = GameObject::Create("A")->AddComponent<Probe>();
    probe->SetEnabled(false);
    // AddComponent ran Awake and OnEnable before SetEnabled was reached, so disabling adds
    // OnDisable. Start is still pending and must wait.
    EXPECT_THAT(CallsOf("A"), ElementsAre("Awake", "OnEnable", "OnDisable"));
    Calls().clear();
    engine.Frame(TwoSteps);
    engine.Frame(TwoSteps);
    EXPECT_THAT(Calls(), IsEmpty());

    probe->SetEnabled(true);
    engine.Frame(TwoSteps);
    EXPECT_THAT(CallsOf("A"), ElementsAre("OnEnable", "Start", "FixedUpdate", "FixedUpdate", "Update", "LateUpdate"));

    Calls().clear();
    probe->SetEnabled(false);
    engine.Frame(TwoSteps);
    EXPECT_THAT(CallsOf("A"), ElementsAre("OnDisable"));
}

TEST(Lifecycle, DestructionCallsOnDisableThenOnDestroyForWhatWasWoken) {
    Engine engine;
    GameObject* live = GameObject::Create("A");
    live->AddComponent<Probe>();
    GameObject* deactivated = GameObject::Create("B");
    deactivated->AddComponent<Probe>();
    // B has woken and gets its OnDisable here, before the list is cleared. N below is deactivated
    // before its Probe is added, so it never wakes.
    deactivated->SetActive(false);
    GameObject* neverActive = GameObject::Create("N");
    neverActive->SetActive(false);
    neverActive->AddComponent<Probe>();
    engine.Frame(NoStep);
    Calls().clear();

    Object::Destroy(live);
    Object::Destroy(deactivated);
    Object::Destroy(neverActive);
    engine.Frame(NoStep);
    // Destroy takes effect at the end of the frame, so A still gets that frame's Update and
    // LateUpdate before its closing hooks.
    EXPECT_THAT(CallsOf("A"), ElementsAre("Update", "LateUpdate", "OnDisable", "OnDestroy"));
    EXPECT_THAT(CallsOf("B"), ElementsAre("OnDestroy"));
    EXPECT_THAT(CallsOf("N"), IsEmpty()) << "OnDestroy only for components whose Awake ran";
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST(Lifecycle, ComponentsWaitingForStartCanBeDestroyedInAnyOrder) {
    // Components disabled before their Start keep waiting for it across frames; destroying
    // some of them (before or after other waiting ones start) must neither start them nor
    // keep the others from starting.
    Engine engine;
    std::vector<Probe*> probes;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        auto* probe = GameObject::Create(name)->AddComponent<Probe>();
        probe->SetEnabled(false);
        probes.push_back(probe);
    }
    engine.Frame(NoStep);
    // Five probes now wait for Start. From here they split: A starts, B and D are destroyed while
    // waiting, C and E start last.
    probes[0]->SetEnabled(true);  // A starts next frame; the rest keep waiting
    engine.Frame(NoStep);
    engine.DestroyImmediate(probes[1]->GetGameObject());  // B, never started
    Object::Destroy(probes[3]->GetGameObject());         // D, at the end of the frame
    engine.Frame(NoStep);
    Calls().clear();
    // The pointers at 1 and 3 belong to destroyed objects by now, so only C and E are touched.
    for (Probe* p : {probes[2], probes[4]}) p->SetEnabled(true);
    engine.Frame(NoStep);
    EXPECT_THAT(CallsOf("C"), ElementsAre("OnEnable", "Start", "Update", "LateUpdate"));
    EXPECT_THAT(CallsOf("E"), ElementsAre("OnEnable", "Start", "Update", "LateUpdate"));
    EXPECT_THAT(CallsOf("A"), ElementsAre("Update", "LateUpdate")) << "no second Start";
    EXPECT_THAT(CallsOf("B"), IsEmpty());
    EXPECT_THAT(CallsOf("D"), IsEmpty());
    // Five objects less B and D.
    EXPECT_EQ(engine.ObjectCount(), 3u);
}
