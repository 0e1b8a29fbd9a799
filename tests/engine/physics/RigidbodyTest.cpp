// Bodies fall, land, rest, switch between kinematic and dynamic, take forces, and move
// their transforms; their colliders follow them.
#include "PhysicsFixture.h"

namespace ef::test {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallingBoxLandsOnStaticFloorAndRests) {
    Floor();
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    auto* body = crate->AddComponent<Rigidbody>();
    // Ten steps are 0.2 s, too short to reach the floor, so this catches the crate in mid-air. The
    // 150 steps after it add 3 s in which to land and settle.
    Step(10);
    EXPECT_LT(crate->GetTransform()->GetPosition().y, 3.0f) << "gravity pulls it down";
    Step(150);
    // A box 1 m high has its centre 0.5 m above its underside, so 0.5 puts the underside at y = 0.
    EXPECT_NEAR(crate->GetTransform()->GetPosition().y, 0.5f, 0.03f) << "it rests on the floor's top";
    EXPECT_LT(glm::length(body->GetVelocity()), 0.05f);
    EXPECT_NEAR(crate->GetTransform()->GetPosition().x, 0.0f, 0.01f);
}

TEST_F(RigidbodyTest, KinematicBodyHoldsUntilSwitchedToDynamicThenFalls) {
    Floor();
    GameObject* bone = Box("Bone", {0, 2, 0}, {0.3f, 0.3f, 0.3f});
    auto* body = bone->AddComponent<Rigidbody>();
    // Switched before the first step, so no step sees the body as dynamic and the exact 2.0 can
    // hold.
    body->SetKinematic(true);
    Step(30);
    EXPECT_FLOAT_EQ(bone->GetTransform()->GetPosition().y, 2.0f) << "kinematic: gravity does not move it";
    body->SetKinematic(false);
    // In these 0.2 s, a drop of 0.1 m or a speed of 1 m/s takes an acceleration of roughly 5 m/s².
    // A body that stayed asleep after the switch would miss both limits.
    Step(10);
    EXPECT_LT(bone->GetTransform()->GetPosition().y, 1.9f);
    EXPECT_LT(body->GetVelocity().y, -1.0f);
    Step(100);
    EXPECT_NEAR(bone->GetTransform()->GetPosition().y, 0.15f, 0.03f);
}

TEST_F(RigidbodyTest, GravityOffFloatsAndImpulseGivesVelocityOverMass) {
    GameObject* go = Sphere("Ball", {0, 5, 0}, 0.5f);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetMass(2);
    // With gravity and drag both out, the velocity changes only through the calls below, so the
    // expected figures follow from mass and time alone.
    body->SetDrag(0);
    Step(20);
    EXPECT_FLOAT_EQ(go->GetTransform()->GetPosition().y, 5.0f);
    body->AddForce({4, 0, 0}, ForceMode::Impulse);
    // Read with no step in between: the impulse has to change the velocity within the call.
    EXPECT_NEAR(body->GetVelocity().x, 2.0f, 1e-4f) << "4 N·s on 2 kg";
    Step(50);  // one second
    EXPECT_NEAR(go->GetTransform()->GetPosition().x, 2.0f, 0.05f);
    // On 2 kg an impulse of 2 would give 1 m/s; this mode adds the full 2 m/s.
    body->AddForce({0, 0, 2}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->GetVelocity().z, 2.0f, 1e-4f) << "mass ignored";
    body->SetVelocity(Vec3::Zero);
    body->AddForce({0, 10, 0});  // 10 N over one 0.02 s step on 2 kg: 0.1 m/s
    Step();
    EXPECT_NEAR(body->GetVelocity().y, 0.1f, 1e-3f);
    // A force carried over from the step before would raise the speed to 0.2 m/s here.
    Step();
    EXPECT_NEAR(body->GetVelocity().y, 0.1f, 1e-3f) << "a continuous force lasts one step";
}

TEST_F(RigidbodyTest, TorqueSpinsUnlessRotationIsFrozen) {
    GameObject* free = Box("Free", {0, 5, 0}, {1, 1, 1});
    GameObject* frozen = Box("Frozen", {3, 5, 0}, {1, 1, 1});
    for (GameObject* go : {free, frozen}) {
        auto* body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->AddTorque({0, 5, 0}, ForceMode::Impulse);
    }
    // This box already has the impulse from the loop and gets a second one after the freeze.
    // Neither may turn it, so the constraint has to hold against spin given earlier as well as
    // later.
    frozen->GetComponent<Rigidbody>()->SetConstraints(FreezeRotation);
    frozen->GetComponent<Rigidbody>()->AddTorque({0, 5, 0}, ForceMode::Impulse);
    Step(10);
    EXPECT_GT(free->GetComponent<Rigidbody>()->GetAngularVelocity().y, 1.0f);
    // The bound of 5 is larger than pi, so the angle is taken in degrees.
    EXPECT_GT(Math::Angle(free->GetTransform()->GetRotation(), QuaternionIdentity), 5.0f);
    EXPECT_NEAR(Math::Angle(frozen->GetTransform()->GetRotation(), QuaternionIdentity), 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBody) {
    GameObject* go = Sphere("Ball", {0, 5, 0}, 0.5f);
    go->AddComponent<Rigidbody>();
    Step(10);
    go->GetTransform()->SetPosition({10, 20, 0});
    // The step must take the new position from the transform, not write the body's old one back
    // over it. The body has been falling for ten steps, but even at about 2 m/s one more step
    // covers only 0.04 m, inside the 0.1 m tolerance on y.
    Step();
    Vector3 p = go->GetTransform()->GetPosition();
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.y, 20.0f, 0.1f) << "teleported, then one step of falling";
}

TEST_F(RigidbodyTest, MovePositionMovesAKinematicBodyDuringTheStepAndPushesABall) {
    Floor();
    GameObject* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    auto* body = pusher->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    GameObject* ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f);
    ball->AddComponent<Rigidbody>();
    Step(20);
    for (int i = 0; i < 50; ++i) {
        // The target builds on the transform, which changes only in the step, so each pass asks
        // for 0.04 m more. Fifty passes make the 2 m from x = -2 to x = 0.
        body->MovePosition(pusher->GetTransform()->GetPosition() + Vector3(0.04f, 0, 0));  // 2 m/s
        EXPECT_NEAR(pusher->GetTransform()->GetPosition().x, -2.0f + 0.04f * i, 1e-4f) << "not before the step";
        Step();
    }
    EXPECT_NEAR(pusher->GetTransform()->GetPosition().x, 0.0f, 1e-3f);
    // The pusher's front face ends at x = 0.5, and a ball of radius 0.5 touching it has its centre
    // at 1.0. The bound leaves 0.1 m for contact slack; an unpushed ball would still be near 0.
    EXPECT_GT(ball->GetTransform()->GetPosition().x, 0.9f) << "the kinematic body pushed the ball ahead of it";
}

TEST_F(RigidbodyTest, AQueryBeforeTheStepSeesPendingMovesAndMovesOfTriggerOnlyBodies) {
    // A kinematic pusher and a guard's bone (a kinematic body whose only collider is a
    // trigger): both move before a ray is cast, then the step runs.
    GameObject* pusher = Box("Pusher", {0, 0.5f, 0}, {1, 1, 1});
    auto* pusherBody = pusher->AddComponent<Rigidbody>();
    pusherBody->SetKinematic(true);
    GameObject* bone = Sphere("Bone", {-5, 0.5f, 0}, 0.25f, true);
    auto* boneBody = bone->AddComponent<Rigidbody>();
    boneBody->SetKinematic(true);
    GameObject* zone = Box("Zone", {5, 0.5f, 0}, {1, 1, 1}, true);
    auto* zoneLog = zone->AddComponent<EventLog>();
    Step(3);
    pusherBody->MovePosition({3, 0.5f, 0});
    bone->GetTransform()->SetPosition({5, 0.5f, 0});
    RaycastHit hit;
    // At x = 3 the ray can only meet the pusher at its target, where it spans 2.5 to 3.5; before
    // the move it spans -0.5 to 0.5.
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, Vec3::Down, hit, 10, Physics::AllLayers, QueryTriggerInteraction::Ignore))
        << "the ray finds the pusher where its pending move puts it";
    EXPECT_EQ(hit.collider->GetGameObject(), pusher);
    // The query has already taken in both moves, yet this step must still bring the pusher's
    // transform to its target and report the bone's entry, exactly once.
    Step();
    EXPECT_NEAR(pusher->GetTransform()->GetPosition().x, 3.0f, 1e-4f);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Bone"), 1) << "the bone moved before the query entered the zone";
    // Moved again after the query: the step alone carries it out.
    bone->GetTransform()->SetPosition({-5, 0.5f, 0});
    pusherBody->MovePosition({0, 0.5f, 0});
    Step();
    EXPECT_EQ(zoneLog->Count("TriggerExit:Bone"), 1);
    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, Vec3::Down, hit, 10, Physics::AllLayers, QueryTriggerInteraction::Ignore))
        << "the pusher left";
}

TEST_F(RigidbodyTest, ABodyAddedSinceTheLastStepIsSeenWhereItsPendingMovePutsIt) {
    // The world keeps one flag per body slot for the sync; a body added after the step
    // sizes them has a slot beyond them until the next step.
    GameObject* old = Box("Old", {-5, 0.5f, 0}, {1, 1, 1});
    old->AddComponent<Rigidbody>()->SetKinematic(true);
    // Gives the flags their size while only the old body exists. Without this step the new body
    // would not lie beyond them.
    Step();
    GameObject* fresh = Box("Fresh", {0, 0.5f, 0}, {1, 1, 1});
    auto* body = fresh->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    // No step runs between adding the body and the query, so the ray itself has to bring the
    // pending move in.
    body->MovePosition({3, 0.5f, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, Vec3::Down, hit, 10, Physics::AllLayers, QueryTriggerInteraction::Ignore))
        << "the ray finds the new body where its pending move puts it";
    EXPECT_EQ(hit.collider->GetGameObject(), fresh);
}

TEST_F(RigidbodyTest, ColliderOnAChildObjectBelongsToTheParentsBody) {
    Floor();
    GameObject* root = GameObject::Create("Root");
    root->GetTransform()->SetPosition({0, 4, 0});
    auto* body = root->AddComponent<Rigidbody>();
    GameObject* leg = Box("Leg", {0, 3, 0}, {0.5f, 1, 0.5f});
    leg->GetTransform()->SetParent(root->GetTransform());
    // The leg was made without a body above it, so its owner has to be found when the parent
    // changes, before any step.
    EXPECT_EQ(leg->GetComponent<BoxCollider>()->GetAttachedRigidbody(), body);
    Step(200);
    // The leg's box rests on the floor, so the root sits 1.5 m above it.
    EXPECT_NEAR(root->GetTransform()->GetPosition().y, 1.5f, 0.05f);
    // Parenting kept the leg 1 m below the root, and the single body holds that distance through
    // the fall.
    EXPECT_NEAR(leg->GetTransform()->GetPosition().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, ObjectScaleScalesTheShape) {
    Floor();
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    // The unit box becomes 2 m high, so its centre rests at 1.0 instead of 0.5.
    crate->GetTransform()->SetLocalScale({2, 2, 2});
    crate->AddComponent<Rigidbody>();
    Step(150);
    EXPECT_NEAR(crate->GetTransform()->GetPosition().y, 1.0f, 0.04f);
    crate->GetTransform()->SetLocalScale({1, 1, 1});
    // The smaller box starts with its underside 0.5 m above the floor, so the resting body has to
    // wake and drop.
    Step(100);
    EXPECT_NEAR(crate->GetTransform()->GetPosition().y, 0.5f, 0.04f) << "a scale change rebuilds the shape";
}

TEST_F(RigidbodyTest, RemovedBodyLeavesItsCollidersStatic) {
    Floor();
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    auto* body = crate->AddComponent<Rigidbody>();
    Step(5);
    Object::Destroy(body);
    Step();
    // Read only after the step that follows Destroy, since the body may still fall during it.
    float y = crate->GetTransform()->GetPosition().y;
    Step(20);
    EXPECT_FLOAT_EQ(crate->GetTransform()->GetPosition().y, y);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->GetAttachedRigidbody(), nullptr);
    RaycastHit hit;
    // The crate must still be in the world as a collider: without it this ray would go on to the
    // floor.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec3::Down, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), crate);
}

TEST_F(RigidbodyTest, ReflectedFieldsSurviveInstantiate) {
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 2, 3});
    auto* body = crate->AddComponent<Rigidbody>();
    body->SetMass(7);
    body->SetKinematic(true);
    body->SetUseGravity(false);
    GameObject* copy = Object::Instantiate(crate);
    auto* copyBody = copy->GetComponent<Rigidbody>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_EQ(copyBody->GetMass(), 7);
    EXPECT_TRUE(copyBody->IsKinematic());
    EXPECT_FALSE(copyBody->UseGravity());
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->GetSize(), Vector3(1, 2, 3));
    Step(20);
    // The copy sits exactly inside the original. Kinematic bodies do not push each other apart,
    // whereas a copy that came up dynamic could be shoved out of the overlap.
    EXPECT_FLOAT_EQ(copy->GetTransform()->GetPosition().y, 3.0f);
}

}  // namespace
}  // namespace ef::test
