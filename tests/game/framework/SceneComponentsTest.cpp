/*
 * Tests small components that sit on scene objects and act through engine callbacks.
 * TrashCollector and DynamicPanel publish a node through static accessors, MeshDestroyer strips
 * the drawing parts from its object, LateUpdateNotifier keeps a static flag that coroutines wait
 * on, and CollisionObject funnels contacts into one virtual call. Much of this state is static, so
 * the tests also check that it is cleared when its owner goes.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "game/framework/CollisionObject.h"
#include "game/framework/DontDestroy.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/DynamicPanel.h"
#include "game/framework/MeshDestroyer.h"
#include "game/framework/TrashCollector.h"
#include "game/framework/WaitForLateUpdate.h"

namespace game {
namespace {

using test::FrameworkTest;

// The scene's builder runs inside LoadSceneImmediate, so the nodes can be read with no frame in
// between. Loading the second scene destroys their owners, and the accessors must then give null,
// not a pointer to a dead object; only the object with DontDestroy is carried over.
TEST_F(FrameworkTest, SceneNodesAreSetAtCreationAndGoWithTheScene) {
    engine.AddScene({"Level", "", [](ef::Engine&) {
                         ef::GameObject::Create("Trash")->AddComponent<TrashCollector>();
                         ef::GameObject::Create("Panel")->AddComponent<DynamicPanel>();
                         ef::GameObject::Create("Keeper")->AddComponent<DontDestroy>();
                     }});
    engine.AddScene({"Empty", "", [](ef::Engine&) {}});
    engine.LoadSceneImmediate(0);
    ASSERT_NE(TrashCollector::Instance(), nullptr);
    EXPECT_EQ(TrashCollector::Node()->GetGameObject()->GetName(), "Trash");
    EXPECT_EQ(DynamicPanel::Node()->GetGameObject()->GetName(), "Panel");

    engine.LoadSceneImmediate(1);
    EXPECT_EQ(TrashCollector::Instance(), nullptr);
    EXPECT_EQ(TrashCollector::Node(), nullptr);
    EXPECT_EQ(DynamicPanel::Node(), nullptr);
    EXPECT_NE(engine.Find("Keeper"), nullptr);
}

// Removal takes effect only with the frame, so the renderer is disabled at once to cover the time
// until then. MeshDestroyer then removes itself too, while an unrelated component, here the
// TrashCollector, stays.
TEST_F(FrameworkTest, MeshDestroyerLeavesAnUndrawnObjectWithItsOtherComponents) {
    auto* go = ef::GameObject::Create("Invisible Wall");
    go->AddComponent<ef::MeshFilter>();
    auto* renderer = go->AddComponent<ef::MeshRenderer>();
    go->AddComponent<TrashCollector>();
    go->AddComponent<MeshDestroyer>();
    EXPECT_FALSE(renderer->IsEnabled());  // not drawn even in the first frame
    Frames(1);
    // Asking for the base type finds a renderer of whatever kind, so this also shows that no other
    // one took its place.
    EXPECT_EQ(go->GetComponent<ef::Renderer>(), nullptr);
    EXPECT_EQ(go->GetComponent<ef::MeshFilter>(), nullptr);
    EXPECT_EQ(go->GetComponent<MeshDestroyer>(), nullptr);
    EXPECT_NE(go->GetComponent<TrashCollector>(), nullptr);
}

// Records where a frame's flag stands and when a routine waiting on it goes on.
struct LateProbe : ef::Behaviour {
    EF_COMPONENT(LateProbe, ef::Behaviour)
public:
    // Starts as true, the opposite of what the test expects, so a false at the end proves that
    // Update ran. flagWhenResumed starts as true for the same reason.
    bool seenInUpdate = true;
    uint64_t resumedFrame = 0;
    bool flagWhenResumed = true;
    void Update() override { seenInUpdate = LateUpdateNotifier::IsLateUpdate(); }
    // Waiting for the end of the frame first makes the second wait begin while the flag is set.
    // That wait then lasts until the notifier clears the flag in the next frame's update, which is
    // what the two recorded values show.
    ef::Routine WaitFromEndOfFrame() {
        co_await ef::WaitForEndOfFrame();
        co_await WaitForLateUpdate();
        resumedFrame = ef::Time::FrameCount();
        flagWhenResumed = LateUpdateNotifier::IsLateUpdate();
    }
};
EF_REGISTER_COMPONENT(LateProbe)

TEST_F(FrameworkTest, LateUpdateFlagIsSetAfterTheUpdatesAndTheWaitEndsOnceItClears) {
    auto* notifier = ef::GameObject::Create("Notifier")->AddComponent<LateUpdateNotifier>();
    auto* probe = ef::GameObject::Create("Probe")->AddComponent<LateProbe>();
    Frames(1);
    EXPECT_TRUE(LateUpdateNotifier::IsLateUpdate());  // between frames: after the updates
    probe->StartCoroutine(probe->WaitFromEndOfFrame());
    Frames(1);
    uint64_t waitBegan = ef::Time::FrameCount();  // the wait began at this frame's end
    // One frame more than the wait needs: the comparison with waitBegan + 1 then tells a routine
    // that resumed on time from one that came a frame late.
    Frames(2);
    EXPECT_EQ(probe->resumedFrame, waitBegan + 1);
    EXPECT_FALSE(probe->flagWhenResumed);
    // Notifier updates before the probe in creation order, so the probe's Update sees it clear.
    EXPECT_FALSE(probe->seenInUpdate);

    // Gone with its scene, the notifier leaves the flag clear for the next one.
    ef::Object::Destroy(notifier->GetGameObject());
    Frames(1);
    EXPECT_FALSE(LateUpdateNotifier::IsLateUpdate());
}

// Records what the funnel hands on.
struct CollisionProbe : CollisionObject {
    EF_COMPONENT(CollisionProbe, CollisionObject)
public:
    struct Call {
        ef::Collider* collider;
        bool enter;
        ef::Vector3 point;
    };
    std::vector<Call> calls;

protected:
    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& point) override {
        calls.push_back({collider, enter, point});
    }
};
EF_REGISTER_COMPONENT(CollisionProbe)

TEST_F(FrameworkTest, ContactsArriveWithTheirFirstPointOrTheOwnPosition) {
    auto* probe = ef::GameObject::Create("Probe")->AddComponent<CollisionProbe>();
    // A position unlike either contact point, so the recorded point shows where it came from: (5,
    // 0, 0) is the first of two contacts, and (1, 2, 3) is the fallback when there are none.
    probe->GetTransform()->SetPosition({1, 2, 3});
    ef::Collision withPoints;
    withPoints.contacts = {{{5, 0, 0}, {0, 1, 0}, 0}, {{6, 0, 0}, {0, 1, 0}, 0}};
    ef::Collision withoutPoints;
    ef::Component& asComponent = *probe;  // the engine calls through the base
    asComponent.OnCollisionEnter(withPoints);
    asComponent.OnCollisionExit(withoutPoints);
    ASSERT_EQ(probe->calls.size(), 2u);
    EXPECT_TRUE(probe->calls[0].enter);
    EXPECT_EQ(probe->calls[0].point, ef::Vector3(5, 0, 0));
    EXPECT_FALSE(probe->calls[1].enter);
    EXPECT_EQ(probe->calls[1].point, ef::Vector3(1, 2, 3));
}

}  // namespace
}  // namespace game
