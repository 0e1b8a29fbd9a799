/*
 * Covers the way from scene colliders to a running mesh. NavMeshSourceCollector sorts colliders by
 * layer and state into walkable geometry, solid boxes and breakables; NavMeshSurface bakes or
 * loads from that, installs the mesh in the NavigationSystem and carves the breakables as
 * obstacles. Adding a surface already builds, so a test has to create its colliders first and call
 * Build again after changing them. The fixture points the persistent data path at a temporary
 * folder, where the surface keeps its cache.
 */
#include "NavSceneFixture.h"

#include "engine/navigation/NavMeshSourceCollector.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <vector>

namespace ef {
namespace {

using namespace navtest;

// These layers match roles in the surface's default masks: 0 is walkable geometry, 6 is solid and
// 16 is breakable.
constexpr int DefaultLayer = 0;
constexpr int ObstacleLayer = 6;
constexpr int DestructibleLayer = 16;

// Takes a centre and full sizes, not half extents. Colliders made here have no Rigidbody, so they
// count as static unless a test adds one.
BoxCollider* MakeBox(const std::string& name, glm::vec3 centre, glm::vec3 size, int layer)
{
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->GetTransform()->SetPosition(centre);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

// The centre at y = -0.1 with a thickness of 0.2 puts the top at y = 0, the height the agents and
// goals use.
BoxCollider* MakeFloor(float half = 10.0f) { return MakeBox("Floor", {0.0f, -0.1f, 0.0f}, {2 * half, 0.2f, 2 * half}, DefaultLayer); }

// A wall along X at z = 0 from minX to maxX, 2.5 m high.
BoxCollider* MakeWall(float minX, float maxX, int layer = ObstacleLayer)
{
    // For -6 to 6 this gives a centre at x = 0 and a width of 12; a centre at 1.25 makes the 2.5 m
    // wall stand on y = 0.
    return MakeBox("Wall", {0.5f * (minX + maxX), 1.25f, 0.0f}, {maxX - minX, 2.5f, 0.4f}, layer);
}

class NavMeshSurfaceTest : public NavScene {
protected:
    void SetUp() override
    {
        // A folder of its own: two runs of the suite on one machine must not share it.
        std::string folder = (std::filesystem::temp_directory_path() / "eightfold_navsurface_XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself and creates the folder, so it
        // needs a writable buffer and the name is read only afterwards.
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        _folder = folder;
        _previousDataPath = Paths::PersistentDataPath();
        // The old path is saved first, because this setting is global and would otherwise leak
        // into later tests.
        Paths::SetPersistentDataPath(_folder.string());
    }
    void TearDown() override
    {
        Paths::SetPersistentDataPath(_previousDataPath);
        std::filesystem::remove_all(_folder);
    }

    // The object's name matters: "Level" turns up in the cache file name and in the error text
    // that tests look for.
    static NavMeshSurface* MakeSurface() { return GameObject::Create("Level")->AddComponent<NavMeshSurface>(); }

    std::filesystem::path _folder;
    std::string _previousDataPath;
};

TEST_F(NavMeshSurfaceTest, OnlyStaticSolidCollidersOnTheChosenLayersTakePart)
{
    const NavMeshLayerRoles roles{NavMeshSurface::DefaultLayerMask, NavMeshSurface::DefaultObstacleLayerMask,
                                  NavMeshSurface::DefaultBreakableLayerMask};
    // Setup runs on a finished box, so each case states only how it differs from a plain static
    // collider.
    struct Case {
        const char* What;
        int Layer;
        std::function<void(BoxCollider&)> Setup;
        bool TakesPart;
    };
    const std::vector<Case> cases = {
        {"floor on the default layer", DefaultLayer, [](BoxCollider&) {}, true},
        {"wall on the obstacle layer", ObstacleLayer, [](BoxCollider&) {}, true},
        {"destructible scenery", DestructibleLayer, [](BoxCollider&) {}, true},
        {"a layer outside the mask", 5, [](BoxCollider&) {}, false},
        {"a trigger", DefaultLayer, [](BoxCollider& c) { c.SetIsTrigger(true); }, false},
        {"a dynamic body", DefaultLayer, [](BoxCollider& c) { c.GetGameObject()->AddComponent<Rigidbody>(); }, false},
        {"a kinematic body", DefaultLayer,
         [](BoxCollider& c) { c.GetGameObject()->AddComponent<Rigidbody>()->SetKinematic(true); }, true},
        {"a child of a dynamic body", DefaultLayer,
         [](BoxCollider& c) {
             // The collider has no body of its own here; the moving one sits on its parent, so the
             // check has to look up the hierarchy.
             GameObject* prop = GameObject::Create("Prop");
             prop->AddComponent<Rigidbody>();
             c.GetTransform()->SetParent(prop->GetTransform());
         },
         false},
        {"a disabled collider", DefaultLayer, [](BoxCollider& c) { c.SetEnabled(false); }, false},
        {"an inactive object", DefaultLayer, [](BoxCollider& c) { c.GetGameObject()->SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        BoxCollider* box = MakeBox(c.What, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, c.Layer);
        c.Setup(*box);
        // The predicate is asked directly and nothing is baked, so it does no harm that the boxes
        // of earlier cases pile up in the same place.
        EXPECT_EQ(NavMeshSourceCollector::TakesPart(*box, roles), c.TakesPart);
    }

    // A mask of -1 has each bit set, 30 and 31 included, so these two layers must be refused by a
    // rule apart from the mask.
    const NavMeshLayerRoles everything{-1, 0, 0};
    for (int layer : {30, 31}) {
        BoxCollider* tentacle = MakeBox("Tentacle", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, layer);
        EXPECT_FALSE(NavMeshSourceCollector::TakesPart(*tentacle, everything)) << "the octopus's layer " << layer;
    }
}

TEST_F(NavMeshSurfaceTest, LayersDecideWhatIsFloorWhatIsSolidAndWhatBreaks)
{
    MakeFloor();
    MakeWall(-6.0f, 6.0f, ObstacleLayer);
    MakeBox("Crate", {3.0f, 0.5f, 3.0f}, {1.0f, 1.0f, 1.0f}, DestructibleLayer);
    // Its layer makes the bench walkable geometry although it is furniture: the layer decides, not
    // the shape.
    MakeBox("Bench", {-3.0f, 0.25f, 3.0f}, {2.0f, 0.5f, 1.0f}, DefaultLayer);

    const NavMeshSources sources = NavMeshSourceCollector::Collect(
        _engine, {NavMeshSurface::DefaultLayerMask, NavMeshSurface::DefaultObstacleLayerMask,
                  NavMeshSurface::DefaultBreakableLayerMask});

    EXPECT_EQ(sources.ColliderCount, 4);
    // A box has 6 faces of 2 triangles, so two boxes give 24. The wall and the crate add none.
    EXPECT_EQ(sources.Input.TriangleCount(), 2u * 12u) << "the floor and the bench are walkable geometry";
    ASSERT_EQ(sources.Input.Boxes.size(), 1u) << "the wall is solid";
    // The wall is 12 m wide and is stored as half extents, hence 6.
    EXPECT_NEAR(sources.Input.Boxes[0].HalfExtents.x, 6.0f, 1e-4f);
    ASSERT_EQ(sources.Breakables.size(), 1u) << "the crate is carved, not baked";
    EXPECT_NEAR(glm::distance(sources.Breakables[0].Box.Centre, glm::vec3(3.0f, 0.5f, 3.0f)), 0.0f, 1e-4f);
}

TEST_F(NavMeshSurfaceTest, BakesFromCollidersThenTheNextLoadComesFromTheCache)
{
    MakeFloor();
    BoxCollider* wall = MakeWall(-6.0f, 6.0f);
    NavMeshSurface* surface = MakeSurface();

    ASSERT_NE(NavigationSystem::Get().GetNavMesh(), nullptr);
    EXPECT_FALSE(surface->WasLoadedFromCache());
    EXPECT_EQ(surface->SourceColliderCount(), 2);
    EXPECT_EQ(surface->CacheFileName(), "navmesh_Level.bin");
    EXPECT_TRUE(std::filesystem::exists(_folder / "navmesh_Level.bin"));

    NavMeshAgent* guard = MakeAgent({0.0f, 0.0f, -5.0f});
    const glm::vec3 goal{0.0f, 0.0f, 5.0f};
    guard->SetDestination(goal);
    bool crossedWall = false;
    glm::vec3 last = guard->GetTransform()->GetPosition();
    // Each frame's movement is tested as a segment, so a step from one side to the other is caught
    // even if no sampled position lies inside. The rectangle is the wall grown by 0.2 m on each
    // side.
    Run(12.0f, [&] {
        const glm::vec3 now = guard->GetTransform()->GetPosition();
        crossedWall |= SegmentCrossesRect(last, now, -6.2f, -0.4f, 6.2f, 0.4f);
        last = now;
    });
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(Flat(guard->GetTransform()->GetPosition() - goal), 0.2f);

    // The level loads again: same colliders, same settings.
    ASSERT_TRUE(surface->Build());
    EXPECT_TRUE(surface->WasLoadedFromCache());
    // Build replaced the mesh under a guard that was already placed, so it has to move over to the
    // new one.
    EXPECT_TRUE(guard->IsOnNavMesh()) << "the agent did not join the reloaded mesh";

    // A designer moved the wall: the cache no longer fits.
    wall->GetTransform()->SetPosition({2.0f, 1.25f, 0.0f});
    // The wall's new position changes the collected input, so the stored file no longer matches
    // and a fresh bake follows.
    ASSERT_TRUE(surface->Build());
    EXPECT_FALSE(surface->WasLoadedFromCache());
}

TEST_F(NavMeshSurfaceTest, DestructibleSceneryBlocksTheGapUntilItShatters)
{
    MakeFloor();
    MakeWall(-10.0f, -1.0f);
    MakeWall(1.0f, 10.0f);
    // 2.2 m across a 2 m gap leaves no slit: the crate overlaps each wall by 0.1 m.
    BoxCollider* crate = MakeBox("Crate", {0.0f, 0.75f, 0.0f}, {2.2f, 1.5f, 1.0f}, DestructibleLayer);
    NavMeshSurface* surface = MakeSurface();
    EXPECT_EQ(surface->CarvedBreakableCount(), 1);

    NavMeshAgent* guard = MakeAgent({0.0f, 0.0f, -5.0f});
    const glm::vec3 goal{0.0f, 0.0f, 5.0f};
    guard->SetDestination(goal);
    float furthest = std::numeric_limits<float>::lowest();
    Run(6.0f, [&] { furthest = std::max(furthest, guard->GetTransform()->GetPosition().z); });
    EXPECT_LT(furthest, -0.3f) << "it walked through the crate";

    crate->GetGameObject()->SetActive(false); // shattered: the whole object goes
    // Neither Build nor SetDestination is called again, so the surface must drop the carved
    // obstacle and the guard must replan while frames run.
    const bool arrived = RunUntil(10.0f, [&] { return Flat(guard->GetTransform()->GetPosition() - goal) < 0.2f; });
    EXPECT_TRUE(arrived) << "the gap did not open";
    EXPECT_EQ(surface->CarvedBreakableCount(), 0);
}

TEST_F(NavMeshSurfaceTest, MeshFloorIsWalkableAlsoUnderAMirroringScale)
{
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror);
        GameObject* go = GameObject::Create("MeshFloor");
        // A scale of -1 along X reverses the winding, so a clockwise quad would face down and not
        // be walkable unless the order is turned back. The quad is symmetric about x = 0, so both
        // rounds cover the same ground.
        go->GetTransform()->SetLocalScale({mirror, 1.0f, 1.0f});
        auto* mesh = go->AddComponent<MeshCollider>();
        // A 16 x 16 m quad at y = 0, clockwise seen from above.
        mesh->SetMesh({{-8.0f, 0.0f, -8.0f}, {-8.0f, 0.0f, 8.0f}, {8.0f, 0.0f, 8.0f}, {8.0f, 0.0f, -8.0f}},
                      {0, 1, 2, 0, 2, 3});
        NavMeshSurface* surface = MakeSurface();
        // MakeSurface has already built once with the cache setting it started with. Turning the
        // cache off and building again makes the result a fresh bake.
        surface->SetUseCache(false);
        ASSERT_TRUE(surface->Build());
        NavMeshQuery query(*NavigationSystem::Get().GetNavMesh());
        EXPECT_EQ(query.FindPath({-6.0f, 0.0f, -6.0f}, {6.0f, 0.0f, 6.0f}).Status, NavPathStatus::Complete);
        // Floor and surface both go before the next round, so the mirrored floor is not helped by
        // the unmirrored one.
        Object::Destroy(go);
        Object::Destroy(surface->GetGameObject());
        Run(FrameSeconds);
    }
}

TEST_F(NavMeshSurfaceTest, LevelWithoutFloorsLogsAnErrorAndLeavesAgentsWaiting)
{
    std::vector<std::string> errors;
    // Subscribed before the surface exists, because its first build and the error happen while the
    // component is being added.
    const int subscription = Log::Subscribe([&](const std::string& text, const std::string&, LogKind kind) {
        if (kind == LogKind::Error) {
            errors.push_back(text);
        }
    });
    // A trigger takes no part in the bake, so the level has a collider but nothing to walk on.
    MakeBox("Trigger", {0.0f, 0.0f, 0.0f}, {20.0f, 0.2f, 20.0f}, DefaultLayer)->SetIsTrigger(true);
    NavMeshAgent* guard = MakeAgent({0.0f, 0.0f, 0.0f});
    NavMeshSurface* surface = MakeSurface();
    // Ends the subscription before the second Build below, so its messages are not counted, and
    // before the captured vector goes out of scope.
    Log::Unsubscribe(subscription);

    EXPECT_EQ(NavigationSystem::Get().GetNavMesh(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Level'"), std::string::npos) << errors[0];
    EXPECT_FALSE(surface->Build());
    EXPECT_FALSE(guard->IsOnNavMesh());
    // Being off the mesh does not make SetDestination fail. The frames run afterwards take the
    // waiting agent through updates without a mesh.
    EXPECT_TRUE(guard->SetDestination({3.0f, 0.0f, 0.0f})) << "kept for when a mesh comes";
    Run(0.5f);
}

} // namespace
} // namespace ef
