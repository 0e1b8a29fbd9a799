// Solid contacts begin with points, stay while touching, end without points; both sides
// and a child collider's body object hear them; the layer matrix decides who collides.
#include "PhysicsFixture.h"

namespace ef::test {
namespace {

using ContactTest = PhysicsTest;

// The crate's underside starts 1 m above the floor, so the 100 steps, 2 s in all, have to cover
// the fall and still leave more than 50 steps of resting contact.
TEST_F(ContactTest, LandingBodyGetsEnterWithPointsThenStaysThenExitsWhenLifted) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<EventLog>();
    GameObject* crate = Box("Crate", {2, 1.5f, 0}, {1, 1, 1});
    auto* crateLog = crate->AddComponent<EventLog>();
    crate->AddComponent<Rigidbody>();
    Step(100);
    ASSERT_EQ(crateLog->Count("CollisionEnter:Floor"), 1);
    EXPECT_EQ(floorLog->Count("CollisionEnter:Crate"), 1);
    EXPECT_GT(crateLog->Count("CollisionStay:Floor"), 50);
    // EventLog appends in callback order, so the first entry is the enter. The reference points
    // into that vector and must not be used after a later Step, whose callbacks can reallocate it.
    const Collision& enter = crateLog->collisions.front();
    EXPECT_EQ(enter.collider.Get(), floor->GetComponent<BoxCollider>());
    ASSERT_FALSE(enter.contacts.empty());
    const ContactPoint& p = enter.contacts.front();
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f) << "on the floor's top";
    EXPECT_NEAR(p.point.x, 2.0f, 0.51f) << "under the crate";
    EXPECT_GT(p.normal.y, 0.99f) << "from the floor toward the crate";
    EXPECT_LT(enter.relativeVelocity.y, -1.0f) << "the crate was falling onto the floor";
    // Each side gets the normal pointing toward itself: up for the crate, down for the floor.
    EXPECT_LT(floorLog->collisions.front().contacts.front().normal.y, -0.99f) << "toward the floor for the floor";

    // The jump leaves 4.5 m under the crate, more than one step of falling can close, so the next
    // step ends the contact.
    crate->GetTransform()->SetPosition({2, 5, 0});
    Step();
    EXPECT_EQ(crateLog->Count("CollisionExit:Floor"), 1);
    EXPECT_EQ(floorLog->Count("CollisionExit:Crate"), 1);
    EXPECT_TRUE(crateLog->collisions.back().contacts.empty()) << "an ended contact has no points";
}

TEST_F(ContactTest, ChildColliderContactsReachTheBodysObjectAndName) {
    Floor();
    GameObject* root = GameObject::Create("Guard");
    root->GetTransform()->SetPosition({0, 2, 0});
    auto* rootLog = root->AddComponent<EventLog>();
    // The root has a body but no collider; the floor can only touch the child box, yet both logs
    // must hear it.
    root->AddComponent<Rigidbody>();
    GameObject* foot = Box("Foot", {0, 1.5f, 0}, {0.4f, 0.2f, 0.4f});
    foot->GetTransform()->SetParent(root->GetTransform());
    auto* footLog = foot->AddComponent<EventLog>();
    Step(100);
    EXPECT_EQ(rootLog->Count("CollisionEnter:Floor"), 1);
    EXPECT_EQ(footLog->Count("CollisionEnter:Floor"), 1);
}

TEST_F(ContactTest, LayerMatrixLetsABodyFallThroughOrNot) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "layers ignored" : "layers collide");
        Physics::IgnoreLayerCollision(6, 19, ignore);
        GameObject* floor = Floor(6);
        GameObject* bone = Sphere("Bone", {0, 1, 0}, 0.2f, false, 19);
        bone->AddComponent<Rigidbody>();
        Step(60);
        // 1.2 s of free fall goes far below -2, while a landed sphere rests with its centre one
        // radius, 0.2, above the floor.
        if (ignore) EXPECT_LT(bone->GetTransform()->GetPosition().y, -2.0f);
        else EXPECT_NEAR(bone->GetTransform()->GetPosition().y, 0.2f, 0.03f);
        Object::Destroy(floor);
        Object::Destroy(bone);
        Step();
    }
}

TEST_F(ContactTest, LayerChangedAtRunTimeDropsABodyThroughTheFloor) {
    Physics::IgnoreLayerCollision(6, 19);
    Floor(6);
    // Layer 21 is not in the ignored pair, so the bone first comes to rest on layer 6.
    GameObject* bone = Sphere("Bone", {0, 1, 0}, 0.2f, false, 21);
    auto* body = bone->AddComponent<Rigidbody>();
    Step(200);
    EXPECT_NEAR(bone->GetTransform()->GetPosition().y, 0.2f, 0.03f);
    EXPECT_TRUE(body->IsSleeping());
    bone->SetLayer(19);  // the guard died: its bones no longer meet the floor's layer
    Step(40);
    EXPECT_LT(bone->GetTransform()->GetPosition().y, -0.5f) << "a sleeping body is woken by the change";
}

TEST_F(ContactTest, RemovingTheFloorEndsTheContactAndWakesTheRestingBody) {
    GameObject* floor = Floor();
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    auto* crateLog = crate->AddComponent<EventLog>();
    auto* body = crate->AddComponent<Rigidbody>();
    Step(200);
    EXPECT_TRUE(body->IsSleeping()) << "a body at rest falls asleep";
    floor->GetComponent<BoxCollider>()->SetEnabled(false);
    // No step runs between the disable and this check, so the exit has to be raised by SetEnabled
    // itself.
    EXPECT_EQ(crateLog->Count("CollisionExit:Floor"), 1);
    Step(20);
    EXPECT_LT(crate->GetTransform()->GetPosition().y, 0.0f);
}

TEST_F(ContactTest, CallbacksMayDestroyAndDisableWithoutBreakingTheDispatch) {
    // Whatever touches the floor is switched off by its own log's neighbour.
    struct Vanisher : Component {
        // Ends the contact from inside its own enter callback, while the other crates' contacts of
        // that step may still be waiting.
        void OnCollisionEnter(const Collision&) override { GetGameObject()->SetActive(false); }
    };
    Floor();
    std::vector<GameObject*> crates;
    for (int i = 0; i < 5; ++i) {
        // Centres 1.5 m apart leave 0.5 m gaps between the crates, so they touch only the floor.
        GameObject* crate = Box("Crate" + std::to_string(i), {i * 1.5f - 3, 0.5f, 0}, {1, 1, 1});
        crate->AddComponent<Rigidbody>();
        crate->AddComponent<EventLog>();
        if (i % 2 == 0) crate->AddComponent<Vanisher>();
        crates.push_back(crate);
    }
    Step(5);
    for (int i = 0; i < 5; ++i) {
        auto* log = crates[i]->GetComponent<EventLog>();
        EXPECT_EQ(log->Count("CollisionEnter:Floor"), 1) << i;
        // Crates 0, 2 and 4 switch themselves off and must still log the exit; 1 and 3 stay in
        // contact.
        EXPECT_EQ(log->Count("CollisionExit:Floor"), i % 2 == 0 ? 1 : 0) << i;
    }
}

}  // namespace
}  // namespace ef::test
