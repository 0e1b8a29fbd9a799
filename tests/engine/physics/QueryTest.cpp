// Ray casts, sphere casts and sphere overlaps: nearest and all hits, layer masks, the
// trigger choice, colliders moved since the last step, and the main-thread rule.
#include <thread>

#include "PhysicsFixture.h"

namespace ef::test {
namespace {

// The distances the tests expect come from these boxes: each wall is 0.2 m thick, so a ray from
// the origin along +X meets faces at 1.9, 3.9 and 5.9, and the trigger volume at 2.75. Each sits
// on its own layer, so a mask can single it out.
class QueryTest : public PhysicsTest {
protected:
    // No step runs here, so tests that query straight away also rely on new colliders being
    // visible before the first step.
    void SetUp() override {
        // Three walls across the +X axis at x = 2, 4, 6 on layers 0, 6, 16, and a trigger
        // volume between the first two.
        near = Box("Near", {2, 0, 0}, {0.2f, 2, 2}, false, 0);
        middle = Box("Middle", {4, 0, 0}, {0.2f, 2, 2}, false, 6);
        far = Box("Far", {6, 0, 0}, {0.2f, 2, 2}, false, 16);
        volume = Box("Volume", {3, 0, 0}, {0.5f, 2, 2}, true, 28);
    }
    GameObject *near = nullptr, *middle = nullptr, *far = nullptr, *volume = nullptr;
};

TEST_F(QueryTest, RaycastReportsTheNearestHitWithPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.3f, 0}, Vec3::Right, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), near);
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.3f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f) << "facing the ray";
    // The walls carry no Rigidbody, so there is no body to report.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The nearest face is 1.9 m away, beyond the 1.5 m limit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::Right, 1.5f)) << "out of reach";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::Left, hit));
    // A zero direction has no line to follow and counts as a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::Zero, hit));
}

TEST_F(QueryTest, LayerMaskAndTriggerChoiceSelectWhatIsHit) {
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // nullptr: nothing
    };
    // With every layer but 0 and triggers ignored, Near and Volume drop out and Middle at 3.9 is
    // first. With layers 28 and 6 and triggers allowed, Volume at 2.75 comes before it. The
    // UseGlobal row relies on the global setting still letting queries hit triggers, so it has to
    // run before the switch further down.
    const Case cases[] = {
        {Physics::AllLayers, QueryTriggerInteraction::Ignore, "Near"},
        {~(1 << 0), QueryTriggerInteraction::Ignore, "Middle"},
        {(1 << 16), QueryTriggerInteraction::Ignore, "Far"},
        {(1 << 16) | (1 << 6), QueryTriggerInteraction::Ignore, "Middle"},
        {(1 << 28) | (1 << 6), QueryTriggerInteraction::Collide, "Volume"},
        {(1 << 28) | (1 << 6), QueryTriggerInteraction::UseGlobal, "Volume"},
        {(1 << 28), QueryTriggerInteraction::Ignore, nullptr},
        {(1 << 5), QueryTriggerInteraction::Collide, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << std::hex << c.mask << " triggers " << int(c.triggers));
        RaycastHit hit;
        bool any = Physics::Raycast({0, 0, 0}, Vec3::Right, hit, 100, c.mask, c.triggers);
        ASSERT_EQ(any, c.expected != nullptr);
        if (any) {
            EXPECT_EQ(hit.collider->GetGameObject()->GetName(), c.expected);
        }
    }
    // The call below leaves the trigger argument out, so it follows this setting: the same mask
    // that gave Volume in the table now gives Middle.
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::Right, hit, 100, (1 << 28) | (1 << 6)));
    EXPECT_EQ(hit.collider->GetGameObject(), middle) << "the global setting now skips triggers";
}

TEST_F(QueryTest, RaycastNonAllocReturnsEveryColliderNearestFirstWithinCapacity) {
    RaycastHit hits[8];
    int n = Physics::RaycastNonAlloc(Ray({0, 0, 0}, Vec3::Right), hits, 8);
    // The trigger volume counts too, because this call leaves the trigger choice at its default.
    ASSERT_EQ(n, 4);
    const char* order[] = {"Near", "Volume", "Middle", "Far"};
    for (int i = 0; i < n; ++i) EXPECT_EQ(hits[i].collider->GetGameObject()->GetName(), order[i]);
    EXPECT_NEAR(hits[3].distance, 5.9f, 1e-3f);

    // Three solid walls qualify but only two fit, so the result is the number written, not the
    // number found.
    n = Physics::RaycastNonAlloc(Ray({0, 0, 0}, Vec3::Right), hits, 2, 100, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[0].collider->GetGameObject(), near) << "a full buffer keeps the nearest";
    EXPECT_EQ(hits[1].collider->GetGameObject(), middle);
    // Within 3.5 m lie Near at 1.9 and Volume at 2.75; Middle at 3.9 is out.
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, Vec3::Right), hits, 8, 3.5f), 2) << "range";
}

TEST_F(QueryTest, QueriesSeeObjectsMovedAndCreatedSinceTheLastStep) {
    // This step settles the walls in the physics world first, so the move and the creation below
    // are changes that only the queries can pick up.
    Step();
    near->GetTransform()->SetPosition({2, 10, 0});
    GameObject* fresh = Box("Fresh", {1, 0, 0}, {0.2f, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::Right, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), fresh);
    // Near is up at y = 10, Fresh is off and triggers are ignored, which leaves Middle as the
    // first hit.
    fresh->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::Right, hit, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject(), middle) << "moved away and switched off";
    ASSERT_TRUE(Physics::Raycast({2, 12, 0}, Vec3::Down, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), near);
    // Near's centre is now at y = 10 and it is 2 m tall, so its top is at 11.
    EXPECT_NEAR(hit.point.y, 11.0f, 1e-3f);
}

TEST_F(QueryTest, EachQuerySeesWhatMovedSinceThePreviousOneThroughItsParentsToo) {
    // A collider carried by a plain node, moved back and forth between casts without a
    // step, while the rest of the world stands still.
    GameObject* holder = GameObject::Create("Holder");
    GameObject* carried = Box("Carried", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, false, 6);
    // Keeping the world position leaves the box at y = 5 under a holder at the origin, so later
    // holder moves shift it by exactly x.
    carried->GetTransform()->SetParent(holder->GetTransform(), true);
    Step();
    RaycastHit hit;
    for (float x : {0.0f, 3.0f, -3.0f, 3.0f}) {
        SCOPED_TRACE(x);
        // Only the parent moves; the collider's own local position stays the same, so the query
        // has to notice a change higher up the hierarchy.
        holder->GetTransform()->SetPosition({x, 0, 0});
        ASSERT_TRUE(Physics::Raycast({x, 8, 0}, Vec3::Down, hit, 100, 1 << 6));
        EXPECT_EQ(hit.collider->GetGameObject(), carried);
        EXPECT_NEAR(hit.point.y, 5.25f, 1e-3f);
        // A control ray 10 m to the side, where nothing on layer 6 stands.
        EXPECT_FALSE(Physics::Raycast({x + 10, 8, 0}, Vec3::Down, hit, 100, 1 << 6));
    }
    // The loop left the holder at x = 3, so the box is now at (3, 2, 0) with its top at 2 + 0.25.
    carried->GetTransform()->SetLocalPosition({0, 2, 0});
    ASSERT_TRUE(Physics::Raycast({3, 8, 0}, Vec3::Down, hit, 100, 1 << 6));
    EXPECT_NEAR(hit.point.y, 2.25f, 1e-3f) << "its own move after its parent's";
}

// What a downward ray at (x, z) on layer 6 meets first: its height, or -1 for nothing.
float TopAt(float x, float z) {
    RaycastHit hit;
    // The tests place their colliders above y = 0, so -1 cannot be mistaken for a real height, and
    // as it is returned untouched they can compare it exactly.
    return Physics::Raycast({x, 9, z}, Vec3::Down, hit, 100, 1 << 6) ? hit.point.y : -1.0f;
}

TEST_F(QueryTest, QueriesFollowNodesWhoseCollidersComeAndGoBetweenThem) {
    // Everything here stands at z = 10, clear of the walls. A box (top at 5.5) with a
    // small sphere above it (top at 7.25) on the same node, one query after each change.
    GameObject* a = Box("A", {0, 5, 10}, {1, 1, 1}, false, 6);
    auto* box = a->GetComponent<BoxCollider>();
    auto* sphere = a->AddComponent<SphereCollider>();
    sphere->SetRadius(0.25f);
    // The centre is local to the node: 5 + 2 + 0.25 gives the top at 7.25.
    sphere->SetCenter({0, 2, 0});
    Step();
    a->GetTransform()->SetPosition({3, 5, 10});
    EXPECT_NEAR(TopAt(3, 10), 7.25f, 1e-3f) << "both colliders of a moved node follow it";
    // 0.4 m off centre is outside the sphere's 0.25 m radius but inside the box's 0.5 m half
    // width, so this ray reaches the box.
    EXPECT_NEAR(TopAt(3.4f, 10), 5.5f, 1e-3f);
    EXPECT_EQ(TopAt(0, 10), -1.0f);

    // Switched off before the move, so the sync has to handle a node that has lost one of its two
    // colliders.
    box->SetEnabled(false);
    a->GetTransform()->SetPosition({-3, 5, 10});
    EXPECT_NEAR(TopAt(-3, 10), 7.25f, 1e-3f) << "the collider left on the node still follows it";
    EXPECT_EQ(TopAt(-3.4f, 10), -1.0f) << "the one switched off is gone";

    // With nothing left on it, the node gives up its row; a new node takes it over while
    // the old one keeps moving.
    const int row = a->GetTransform()->MirrorSlot();
    // This was the last enabled collider on the node, so its slot must be released and read -1.
    sphere->SetEnabled(false);
    EXPECT_EQ(a->GetTransform()->MirrorSlot(), -1);
    GameObject* b = Box("B", {0, 5, 10}, {1, 1, 1}, false, 6);
    EXPECT_EQ(b->GetTransform()->MirrorSlot(), row);
    // A has no slot now and B holds the one A had. A's move must not end up on B's collider, so
    // both move before a single query.
    a->GetTransform()->SetPosition({6, 5, 10});
    b->GetTransform()->SetPosition({-6, 5, 10});
    EXPECT_NEAR(TopAt(-6, 10), 5.5f, 1e-3f) << "the row's new node is synced";
    EXPECT_EQ(TopAt(6, 10), -1.0f);
    EXPECT_EQ(TopAt(0, 10), -1.0f);

    // A moved to x = 6 while it had no slot, so enabling the sphere has to read the node's current
    // position, not the last one synced.
    sphere->SetEnabled(true);
    EXPECT_NEAR(TopAt(6, 10), 7.25f, 1e-3f) << "back where it went while nothing was on it";

    // Moved, then destroyed before the next query: the move is dropped with the node.
    b->GetTransform()->SetPosition({-9, 5, 10});
    // Destroys at once, without a frame in between, so B's move is still unsynced when the node
    // disappears.
    engine.DestroyImmediate(b);
    // C arrives while that dropped move could still be pending. It must be found at x = 9, where
    // it was created, and not at -9.
    GameObject* c = Box("C", {9, 5, 10}, {1, 1, 1}, false, 6);
    EXPECT_EQ(TopAt(-9, 10), -1.0f);
    EXPECT_EQ(TopAt(-6, 10), -1.0f);
    EXPECT_NEAR(TopAt(9, 10), 5.5f, 1e-3f);
    EXPECT_NEAR(TopAt(6, 10), 7.25f, 1e-3f);
    c->GetTransform()->SetPosition({0, 5, 10});
    // Here the move reaches physics through a step instead of a query, and the old place at x = 9
    // has to be empty afterwards.
    Step();
    EXPECT_NEAR(TopAt(0, 10), 5.5f, 1e-3f) << "a step syncs through the same rows";
    EXPECT_EQ(TopAt(9, 10), -1.0f);
}

TEST_F(QueryTest, PartsOfABodyFollowTheirOwnMovesTheBodysAndANewParent) {
    // A kinematic body at z = 10 with a part 1 m to its right (top at 5.25), moved part,
    // body and parent in turn with a query after each and two in one frame.
    GameObject* root = GameObject::Create("Body");
    root->GetTransform()->SetPosition({0, 5, 10});
    // Kinematic, so gravity does not shift the heights during the step.
    root->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* part = Box("Part", {1, 5, 10}, {0.5f, 0.5f, 0.5f}, false, 6);
    part->GetTransform()->SetParent(root->GetTransform());
    GameObject* holder = GameObject::Create("Holder");
    Step();
    // The body stands at x = 0, so local 2 is also world x = 2.
    part->GetTransform()->SetLocalPosition({2, 0, 0});
    EXPECT_NEAR(TopAt(2, 10), 5.25f, 1e-3f) << "the part's own move, within its body";
    EXPECT_EQ(TopAt(1, 10), -1.0f);
    root->GetTransform()->SetPosition({0, 7, 10});
    EXPECT_NEAR(TopAt(2, 10), 7.25f, 1e-3f) << "the body carries it";
    // No frame passes between this move and the previous one, so a sync done once per frame would
    // still answer 7.25.
    root->GetTransform()->SetPosition({0, 6, 10});
    EXPECT_NEAR(TopAt(2, 10), 6.25f, 1e-3f) << "a second query in the same frame sees the second move";

    // The world position is kept: the part stays at (2, 6, 10) under a holder at the origin, and
    // moving the holder by -4 takes it to x = -2.
    part->GetTransform()->SetParent(holder->GetTransform(), true);
    holder->GetTransform()->SetPosition({-4, 0, 0});
    EXPECT_EQ(part->GetComponent<BoxCollider>()->GetAttachedRigidbody(), nullptr) << "static without a body above";
    EXPECT_NEAR(TopAt(-2, 10), 6.25f, 1e-3f) << "it follows its new parent";
    // The old body moves once more to show that the link is cut: the part keeps its top at 6.25
    // and nothing is left at x = 2.
    root->GetTransform()->SetPosition({0, 5, 10});
    EXPECT_NEAR(TopAt(-2, 10), 6.25f, 1e-3f) << "and no longer its old body";
    EXPECT_EQ(TopAt(2, 10), -1.0f);
}

TEST_F(QueryTest, RayHitsTheRightColliderOfABodyWithSeveralAndReportsTheBody) {
    GameObject* root = GameObject::Create("Body");
    root->GetTransform()->SetPosition({0, 5, 0});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    GameObject* left = Box("LeftPart", {-1, 5, 0}, {0.5f, 0.5f, 0.5f});
    GameObject* right = Box("RightPart", {1, 5, 0}, {0.5f, 0.5f, 0.5f}, false, 6);
    left->GetTransform()->SetParent(root->GetTransform());
    right->GetTransform()->SetParent(root->GetTransform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 8, 0}, Vec3::Down, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), right);
    // The collider belongs to the child, but the body reported is the one on its parent.
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.point.y, 5.25f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({-1, 8, 0}, Vec3::Down, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), left);
    // The left part is on layer 0. The right part's layer 6 must not let the whole body through
    // the mask.
    EXPECT_FALSE(Physics::Raycast({-1, 8, 0}, Vec3::Down, hit, 100, 1 << 6)) << "the mask looks at each part's layer";
}

TEST_F(QueryTest, OverlapSphereFindsTouchingCollidersOnceEach) {
    GameObject* ball = Sphere("Ball", {3, 0, 1.5f}, 0.5f);  // 1.5 m away: 0.2 m inside
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    // The inner faces of Near and Middle are 0.9 m from the centre, within the 1.2 m radius, and
    // the centre lies inside Volume. Far's face is 2.9 m away.
    std::vector<Collider*> found = Physics::OverlapSphere({3, 0, 0}, 1.2f);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->GetGameObject()->GetName());
    // Sorted because the test does not depend on the order in which overlaps are returned.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Middle", "Near", "Volume"}));
    Collider* buffer[2];
    // Four colliders match, but the count stops at the buffer's size.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 1.2f, buffer, 2), 2);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 1.2f, buffer, 2, 1 << 6), 1);
    EXPECT_EQ(buffer[0]->GetGameObject(), middle);
    // Volume is the only collider on layer 28, and ignoring triggers removes it.
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 1.2f, 1 << 28, QueryTriggerInteraction::Ignore));
    EXPECT_FALSE(Physics::CheckSphere({3, 5, 0}, 1.0f));
}

TEST_F(QueryTest, SphereCastStopsWhereTheSphereFirstTouches) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vec3::Right, hit, 100, Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject(), near);
    // The distance is how far the centre travels: 1.9 less the 0.5 radius.
    EXPECT_NEAR(hit.distance, 1.4f, 0.01f) << "the sphere's front reaches the wall at x = 1.9";
    EXPECT_NEAR(hit.point.x, 1.9f, 0.01f);
    // The wall's top is at y = 1 and the sphere reaches down to 0.8, so it catches the upper edge.
    ASSERT_TRUE(Physics::SphereCast({0, 1.3f, 0}, 0.5f, Vec3::Right, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), near) << "a ray at this height would pass over the wall";
}

TEST_F(QueryTest, ColliderBoundsAndClosestPoint) {
    Bounds b = near->GetComponent<BoxCollider>()->GetBounds();
    EXPECT_NEAR(b.Min().x, 1.9f, 1e-3f);
    EXPECT_NEAR(b.Max().y, 1.0f, 1e-3f);
    // Level with the wall, so only x is pulled to the near face while y stays at 0.5.
    Vector3 p = near->GetComponent<BoxCollider>()->ClosestPoint({0, 0.5f, 0});
    EXPECT_NEAR(p.x, 1.9f, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f, 1e-3f);
    // A point inside comes back unchanged, not moved to the nearest face.
    EXPECT_EQ(near->GetComponent<BoxCollider>()->ClosestPoint({2, 0, 0}), Vector3(2, 0, 0)) << "inside";
}

TEST_F(QueryTest, MeshColliderIsHitOnItsTrianglesAndBadIndicesAreRejected) {
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->GetTransform()->SetPosition({0, 0, 10});
    auto* mesh = ramp->AddComponent<MeshCollider>();
    // A single quad in the XZ plane, 4 m wide, at local height 1.
    mesh->SetMesh({{-2, 1, -2}, {2, 1, -2}, {2, 1, 2}, {-2, 1, 2}}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    // In the mesh's space this ray passes x = 1, z = 1, on the diagonal shared by the two
    // triangles, so a gap along that edge would show as a miss.
    ASSERT_TRUE(Physics::Raycast({1, 5, 11}, Vec3::Down, hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    int errors = 0;
    // Counts only errors that name this object and mention "outside", so unrelated log lines
    // cannot satisfy the check.
    int id = Log::Subscribe([&](const std::string& text, const std::string&, LogKind kind) {
        if (kind == LogKind::Error && text.find("Ramp") != std::string::npos && text.find("outside") != std::string::npos) ++errors;
    });
    Log::SetEcho(false);
    // Two vertices allow indices 0 and 1; the 7 makes the whole mesh invalid.
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});
    Log::SetEcho(true);
    Log::Unsubscribe(id);
    EXPECT_EQ(errors, 1);
    // The same ray hit the quad before, so this also shows that the earlier mesh is not kept after
    // a rejected one.
    EXPECT_FALSE(Physics::Raycast({1, 5, 11}, Vec3::Down, hit)) << "a broken mesh collides with nothing";
}

using QueryDeathTest = QueryTest;

// GoogleTest runs suites whose names end in DeathTest ahead of the others, which is why this one
// has its own alias of the fixture.
TEST_F(QueryDeathTest, QueryFromAnotherThreadAsserts) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are compiled out";
#else
    // This style runs the test binary again for the child process instead of only forking, which
    // suits a statement that starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child process, which has to die with "main thread" in its error
    // output; the parent's world is untouched.
    EXPECT_DEATH(
        {
            std::thread worker([] { Physics::Raycast({0, 0, 0}, Vec3::Right); });
            worker.join();
        },
        "main thread");
#endif
}

}  // namespace
}  // namespace ef::test
