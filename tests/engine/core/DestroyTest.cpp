// Deferred destruction and the handles that outlive their targets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

using namespace ef;
using namespace coretest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
}

// Checks destruction by running whole frames, then reading the hook names that probes record in
// the shared Calls() list and what Ref handles report. Object::Destroy only requests removal;
// engine.Frame carries it out after LateUpdate, so the tests request, run a frame and then look.
// Tests that compare hooks clear the list first, because it still holds those of earlier frames.
// An Engine is created before any object, and its object count shows what survived.
TEST(Destroy, TheObjectWorksUntilTheEndOfTheFrameThenEveryRefReadsEmpty) {
    // Who destroys whom: a later component, an earlier one, the component itself.
    struct Case {
        const char* name;
        int destroyer, target;
    };
    for (Case c : {Case{"later", 0, 1}, Case{"earlier", 1, 0}, Case{"self", 0, 0}}) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Probe* probes[2] = {GameObject::Create("P0")->AddComponent<Probe>(), GameObject::Create("P1")->AddComponent<Probe>()};
        // Gets the probes running first, so that whatever they record on starting is wiped by the
        // clear below.
        engine.Frame(ShortFrame);
        Ref<GameObject> targetObject(probes[c.target]->GetGameObject());
        Ref<Probe> targetProbe(probes[c.target]);
        Ref<Transform> targetTransform(probes[c.target]->GetTransform());
        probes[c.destroyer]->action = [&](Probe&, const std::string& hook) {
            if (hook == "Update" && targetObject) Object::Destroy(targetObject);
        };
        Calls().clear();
        engine.Frame(ShortFrame);

        std::string t = "P" + std::to_string(c.target);
        // The "later" case is the strictest: P0 requests the removal before P1 has had its Update,
        // yet P1 must still get both Update and LateUpdate in that frame.
        EXPECT_THAT(CallsOf(t), ElementsAre("Update", "LateUpdate", "OnDisable", "OnDestroy"));
        EXPECT_FALSE(targetObject);
        EXPECT_TRUE(targetObject == nullptr);
        EXPECT_TRUE(targetProbe == nullptr);
        EXPECT_EQ(targetTransform.Get(), nullptr);
        EXPECT_EQ(engine.ObjectCount(), 1u);
        EXPECT_EQ(engine.Find(t), nullptr);
    }
}

TEST(Destroy, RefsReadAsLiveWhileDestroyIsPending) {
    Engine engine;
    GameObject* go = GameObject::Create("A");
    auto* probe = go->AddComponent<Probe>();
    Ref<Probe> ref(probe);
    // Between this request and the next frame the raw pointers stay usable, and a live Ref says
    // nothing about the request; only IsDestroyPending tells.
    Object::Destroy(go);
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref.Get(), probe);
    EXPECT_TRUE(go->IsDestroyPending());
    EXPECT_TRUE(probe->IsDestroyPending()) << "the whole object reads as going";
    engine.Frame(ShortFrame);
    EXPECT_FALSE(ref);
}

TEST(Destroy, DestroyingAParentDestroysItsWholeTreeAndAChildLeavesItsParent) {
    Engine engine;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    GameObject* grandchild = GameObject::Create("G", child->GetTransform());
    grandchild->AddComponent<Probe>();
    GameObject* sibling = GameObject::Create("S", parent->GetTransform());
    Ref<GameObject> c(child), g(grandchild), s(sibling);

    // Removing one child alone first shows that the parent's child list shrinks from two to one
    // instead of keeping a dead entry.
    Object::Destroy(sibling);
    engine.Frame(ShortFrame);
    EXPECT_FALSE(s);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 1);

    Calls().clear();
    // Only the root is passed in, so the probe two levels down gets its closing hooks solely
    // because the destruction walks the tree.
    Object::Destroy(parent);
    engine.Frame(ShortFrame);
    EXPECT_FALSE(c);
    EXPECT_FALSE(g);
    EXPECT_THAT(CallsOf("G"), ElementsAre("Update", "LateUpdate", "OnDisable", "OnDestroy"));
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST(Destroy, ADelayedDestroyWaitsForScaledTime) {
    Engine engine;
    Ref<GameObject> ref(GameObject::Create("A"));
    Object::Destroy(ref, 0.5f);
    for (int i = 0; i < 9; ++i) engine.Frame(0.05f);
    EXPECT_TRUE(ref) << "0.45 s in";
    // The tenth frame brings scaled time to 10 x 0.05 = 0.5 s, and the object must be gone by the
    // end of that same frame.
    engine.Frame(0.05f);
    EXPECT_FALSE(ref) << "0.5 s in";

    Ref<GameObject> paused(GameObject::Create("B"));
    Object::Destroy(paused, 0.1f);
    Time::SetTimeScale(0);
    // These frames would add up to 1.5 s at scale 1, far beyond the 0.1 s delay. Afterwards three
    // frames at scale 1 give 0.15 s, enough to finish the wait.
    for (int i = 0; i < 30; ++i) engine.Frame(0.05f);
    EXPECT_TRUE(paused) << "no scaled time passes at time scale 0";
    Time::SetTimeScale(1);
    for (int i = 0; i < 3; ++i) engine.Frame(0.05f);
    EXPECT_FALSE(paused);
}

TEST(Destroy, DestroyingAComponentLeavesItsObject) {
    Engine engine;
    GameObject* go = GameObject::Create("A");
    auto* probe = go->AddComponent<Probe>();
    Ref<Probe> ref(probe);
    engine.Frame(ShortFrame);
    Calls().clear();
    Object::Destroy(probe);
    engine.Frame(ShortFrame);
    EXPECT_THAT(CallsOf("A"), ElementsAre("Update", "LateUpdate", "OnDisable", "OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(go->Components().size(), 1u) << "only the transform is left";
    Calls().clear();
    // A further frame proves that the engine no longer calls hooks on the removed probe.
    engine.Frame(ShortFrame);
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST(Destroy, DestroyCalledFromOnDestroyTakesEffectTheSameFrame) {
    Engine engine;
    auto* first = GameObject::Create("A")->AddComponent<Probe>();
    Ref<GameObject> second(GameObject::Create("B"));
    // This request arrives while the frame is already removing objects. Removal has to go on until
    // no request is left; handling only those present at its start would leave B alive and the
    // count at 1.
    first->action = [&](Probe&, const std::string& hook) {
        if (hook == "OnDestroy") Object::Destroy(second);
    };
    Object::Destroy(first->GetGameObject());
    engine.Frame(ShortFrame);
    EXPECT_FALSE(second);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST(Destroy, TheTransformCannotBeDestroyedOnItsOwn) {
    Engine engine;
    LogCapture log;
    GameObject* go = GameObject::Create("A");
    // The request is refused with a logged error. Running a frame afterwards shows that it was not
    // merely postponed: the object and its transform still refer to each other.
    Object::Destroy(go->GetTransform());
    engine.Frame(ShortFrame);
    EXPECT_TRUE(log.Contains(LogKind::Error, "transform"));
    EXPECT_EQ(go->GetTransform()->GetGameObject(), go);
    EXPECT_EQ(engine.ObjectCount(), 1u);
}
