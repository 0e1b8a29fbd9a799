// The capsule mover slides along walls, never passes through them, steps onto low
// ledges but not up walls or steep slopes, and reports what it touched.
#include "PhysicsFixture.h"

namespace ef::test {
namespace {

class CharacterControllerTest : public PhysicsTest {
protected:
    void SetUp() override {
        Floor();
        mover = GameObject::Create("Head");
        controller = mover->AddComponent<CharacterController>();
        controller->SetCenter({0, 1, 0});  // pivot at the feet, 2 m tall, radius 0.5
        mover->GetTransform()->SetPosition({0, 0.5f, 0});
        controller->Move({0, -1, 0});  // land on the floor
    }
    Vector3 Feet() const { return mover->GetTransform()->GetPosition(); }
    /// One physics step of walking at `velocity` (with a little gravity).
    CollisionFlags Walk(const Vector3& velocity) { return controller->Move(velocity * kStep + Vector3(0, -0.05f, 0)); }

    GameObject* mover = nullptr;
    CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, LandsOnTheFloorKeepingItsSkin) {
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Feet().y, controller->GetSkinWidth(), 1e-3f);
    EXPECT_EQ(controller->Move({0, -0.05f, 0}), CollidedBelow) << "still standing";
    EXPECT_NEAR(Feet().y, controller->GetSkinWidth(), 1e-3f);
    EXPECT_EQ(controller->Move({0, 0.3f, 0}), CollisionFlagsNone) << "jumping off";
}

TEST_F(CharacterControllerTest, SlidesAlongAWallHitAtFortyFiveDegrees) {
    Box("Wall", {0, 1, 3}, {40, 2, 1});  // its face at z = 2.5
    Vector3 velocity = glm::normalize(Vector3(1, 0, 1)) * 4.0f;
    float lastX = 0;
    for (int i = 0; i < 100; ++i) {
        CollisionFlags flags = Walk(velocity);
        EXPECT_LE(Feet().z, 2.0f + 1e-3f) << "never into the wall (radius 0.5)";
        if (i > 40) {
            EXPECT_TRUE(flags & CollidedSides) << i;
            EXPECT_GT(Feet().x, lastX + 0.03f) << "keeps sliding, step " << i;
        }
        lastX = Feet().x;
    }
    EXPECT_GT(Feet().z, 1.9f) << "pressed against the wall";
    // 2 s at 4 m/s: 45° into the wall leaves cos 45° of the speed along it.
    EXPECT_GT(Feet().x, 5.0f);
    EXPECT_LT(Feet().x, 5.7f);
}

TEST_F(CharacterControllerTest, NeverTunnelsThroughAThinWall) {
    Box("Thin", {0, 1, 2}, {10, 2, 0.05f});
    for (float speed : {5.0f, 60.0f}) {
        SCOPED_TRACE(speed);
        mover->GetTransform()->SetPosition({0, 0.08f, 0});
        for (int i = 0; i < 100; ++i) Walk({0, 0, speed});
        EXPECT_LT(Feet().z, 1.975f - 0.5f + 1e-3f);
        EXPECT_GT(Feet().z, 1.975f - 0.5f - controller->GetSkinWidth() - 0.01f);
    }
}

TEST_F(CharacterControllerTest, StepsOntoALowLedgeButNotUpAWall) {
    Box("Ledge", {0, 0.1f, 3}, {4, 0.2f, 2});   // 0.2 m: under the 0.3 m step offset
    Box("Wall", {0, 0.75f, 8}, {4, 1.5f, 2});   // 1.5 m: too tall
    for (int i = 0; i < 75; ++i) Walk({0, 0, 2});
    EXPECT_NEAR(Feet().y, 0.2f + controller->GetSkinWidth(), 0.01f) << "standing on the ledge";
    EXPECT_TRUE(controller->IsGrounded());
    for (int i = 0; i < 150; ++i) Walk({0, 0, 2});
    EXPECT_NEAR(Feet().z, 7.0f - 0.5f - controller->GetSkinWidth(), 0.05f) << "stopped at the wall";
}

TEST_F(CharacterControllerTest, ClimbsAGentleRampButNotASteepOne) {
    for (float degrees : {20.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        // A long slab tilted up toward +Z, its lower edge buried in the floor at z = 2.
        GameObject* ramp = Box("Ramp", {0, 0, 0}, {4, 0.2f, 12});
        ramp->GetTransform()->SetRotation(Math::Euler(-degrees, 0, 0));
        ramp->GetTransform()->SetPosition(Vector3(0, 0, 2) + ramp->GetTransform()->Forward() * 6.0f);
        mover->GetTransform()->SetPosition({0, 0.08f, 0});
        for (int i = 0; i < 100; ++i) Walk({0, 0, 2});
        // 4 m of walking, the last 2 m on the ramp: 0.73 m up a 20° slope.
        if (degrees < controller->GetSlopeLimit()) EXPECT_GT(Feet().y, 0.6f) << "walked up";
        else EXPECT_LT(Feet().y, 0.35f) << "at most a step's height up a wall-like slope";
        Object::Destroy(ramp);
        Step();
    }
}

TEST_F(CharacterControllerTest, ReportsWhatItHitAndPassesThroughTriggers) {
    GameObject* wall = Box("Wall", {0, 1, 2}, {4, 2, 1});
    GameObject* zone = Box("Zone", {0, 1, 1}, {4, 2, 0.5f}, true);
    auto* zoneLog = zone->AddComponent<EventLog>();
    std::vector<ControllerColliderHit> hits;
    int id = controller->AddColliderHitListener([&](const ControllerColliderHit& h) { hits.push_back(h); });
    for (int i = 0; i < 30; ++i) {
        Walk({0, 0, 3});
        Step();
    }
    bool sawWall = false;
    for (auto& h : hits)
        if (h.collider == wall->GetComponent<BoxCollider>()) {
            sawWall = true;
            EXPECT_NEAR(h.normal.z, -1.0f, 1e-3f);
            EXPECT_NEAR(h.point.z, 1.5f, 1e-3f);
            EXPECT_NEAR(h.moveDirection.z, 1.0f, 1e-3f);
        }
    EXPECT_TRUE(sawWall);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Head"), 1) << "the trigger reports the mover";
    controller->RemoveColliderHitListener(id);
    hits.clear();
    Walk({0, 0, 3});
    EXPECT_TRUE(hits.empty());
}

TEST_F(CharacterControllerTest, IgnoresItsOwnChildCollidersAndHonoursTheLayerMatrix) {
    GameObject* detector = Sphere("Detector", {0, 1, 0.8f}, 0.6f);
    detector->GetTransform()->SetParent(mover->GetTransform());
    GameObject* wall = Box("Wall", {0, 1, 3}, {4, 2, 1}, false, 6);
    mover->SetLayer(31);
    Physics::IgnoreLayerCollision(31, 6);
    for (int i = 0; i < 100; ++i) Walk({0, 0, 3});
    EXPECT_GT(Feet().z, 4.0f) << "walked through a wall on a layer it ignores, its own sphere ahead of it";
    (void)wall;
}

}  // namespace
}  // namespace ef::test
