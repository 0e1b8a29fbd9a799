/*
 * Checks the cone meshes that a manager builds in one batch for its guards, against angles worked
 * out by hand and against a plain one-ray-at-a-time rebuild. The tests set up the manager first,
 * then guards parented to its object and walls, run the start-up and a frame, and read back the
 * pass counters and mesh vertices. Vertices are in each cone's own space, so a guard standing at x
 * = 40 is held to the same numbers as one at the origin. Other tests change the scene between
 * frames, by moving a wall or removing guards, and expect the next pass to follow.
 */
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "VisionFixture.h"
#include "engine/jobs/RaycastWorld.h"

namespace visiontest {
namespace {

// Where a cone vertex should be for a ray at `yaw` degrees (world) of `length` metres
// from a guard at the origin facing +Z, when nothing is hit.
ef::Vector3 Free(float yaw, float length) {
    const float r = glm::radians(yaw);
    // Yaw is measured from +Z towards +X, so sine gives x and cosine gives z: 0° at 8 m is (0, 0,
    // 8) and 90° is (8, 0, 0).
    return {std::sin(r) * length, 0, std::cos(r) * length};
}

// Where a ray at `yaw` degrees from a guard at the origin meets a wall across z = `z`.
ef::Vector3 Cut(float yaw, float z) { return {z * std::tan(glm::radians(yaw)), 0, z}; }

void ExpectNear(const ef::Vector3& a, const ef::Vector3& b, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(VisionTest, EveryConeIsAFanOfFrontAndBackRays) {
    Manager(8, 1.5f, 90, 0.5f);
    auto* a = Guard({0, 0, 0}, 0, manager->GetGameObject());
    auto* b = Guard({20, 0, 0}, 0, manager->GetGameObject());
    auto* c = Guard({40, 0, 0}, 0, manager->GetGameObject());
    Start({a, b, c});

    EXPECT_EQ(manager->LastPass().cones, 3);
    // At half a ray per degree, the 90° front takes 45 steps and the other 270° take 135, so a
    // cone has 180 rays, plus one centre vertex.
    EXPECT_EQ(manager->LastPass().rays, 3 * 180);
    EXPECT_EQ(manager->LastPass().vertices, 3 * 181);
    const ef::Mesh& mesh = *a->GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 181);
    // 180 ray ends make 179 triangles of three indices. No closing triangle is needed because the
    // last ray lies on the first one's direction.
    ASSERT_EQ(mesh.GetTriangles().size(), 537u);
    const auto& v = mesh.GetVertices();
    ExpectNear(v[0], {0, 0, 0}, "the centre");
    ExpectNear(v[1], Free(-45, 8), "the front fan starts on the left edge");
    ExpectNear(v[44], Free(-45 + 2 * 43, 8), "the front fan ends two 2° steps before the right edge");
    ExpectNear(v[45], Free(45, 1.5f), "where the first back-range ray lies");
    ExpectNear(v[180], Free(315, 1.5f), "the last back-range ray closes the fan on the left edge");
    // Triangle k is (0, k + 1, k + 2), so the last one, k = 178, begins at index 534 and reads 0,
    // 179, 180.
    const auto& t = mesh.GetTriangles();
    EXPECT_EQ((std::vector<uint32_t>{t[0], t[1], t[2], t[534], t[535], t[536]}),
              (std::vector<uint32_t>{0, 1, 2, 0, 179, 180}));
    // The fan faces up, so it reads from the game camera above.
    EXPECT_EQ(mesh.GetNormals().front(), ef::Vec3::Up);
}

TEST_F(VisionTest, WallsCutTheConeWhereTheRaysStop) {
    Manager(8, 1.5f, 90, 0.5f);
    auto* fov = Guard({0, 0, 0}, 0, manager->GetGameObject());
    Wall({0, 1, 3.1f}, {2, 2, 0.2f});
    ef::GameObject* door = Wall({-10, 1, 0}, {2, 2, 0.2f});
    Start({fov});
    const auto& v = fov->GetMesh()->GetVertices();
    // Vertex i holds ray i - 1, so vertex 23 is ray 22 at -45 + 2 * 22 = -1°. The wall is 0.2
    // thick around z = 3.1, which puts its near face at z = 3.
    ExpectNear(v[23], Cut(-1, 3), "the ray at -1° stops on the wall's face");
    ExpectNear(v[1], Free(-45, 8), "a ray past the wall runs its full length");

    // A wall that slides in later (a door) cuts the cone where it is now.
    EXPECT_NEAR(glm::length(fov->GetMesh()->GetVertices()[34]), 8, 1e-4f);
    // The ray at 21° passes the fixed wall's end at x = 1 and starts out 8 m long. The door's near
    // face is now at z = 2.9, where that ray has x of about 1.11 and a length of about 3.1 m.
    door->GetTransform()->SetPosition({1.1f, 1, 3.0f});
    Frame();
    EXPECT_LT(glm::length(fov->GetMesh()->GetVertices()[34]), 5) << "the ray at 21° stops on the moved door";
}

// The cones as one thread would build them, ray after ray, from the same settings and
// the same obstacles, without the jobs or the fan kernel.
std::vector<ef::Vector3> ScalarCone(const game::CharacterFieldOfView& fov, const ef::RaycastWorld& world) {
    // Settings, position and matrix are read from the component at the time of the call, so call
    // this after the frame under test and before anything moves.
    const game::CharacterFieldOfView::Data d(fov);
    const int f = d.ForwardViewStepsCount, a = d.AroundViewStepsCount, c = f + a;
    std::vector<ef::RaycastCommand> rays(static_cast<size_t>(c));
    auto ray = [&](int slot, float angle, float length) {
        const float r = angle * (3.14159265358979323846f / 180.0f);
        rays[static_cast<size_t>(slot)] = {d.Position, {std::sin(r), 0, std::cos(r)}, length, d.ObstacleLayer, 1};
    };
    const float yaw = d.EulerAngles.y;
    for (int i = 0; i <= f; ++i) ray(i, yaw + d.AngleOfView * -0.5f + (d.AngleOfView / f) * i, d.RangeOfView);
    // The two loops write f + a + 2 rays into f + a slots: this one starts at slot f - 1 and
    // overwrites the last two front rays. With f = 45 and a = 135 it fills slots 44 to 179, so the
    // front fan keeps slots 0 to 43 and the order of the loops matters.
    for (int k = 0; k <= a; ++k)
        ray(f - 1 + k, yaw + 180 + d.LeftoverAngleOfView * -0.5f + (d.LeftoverAngleOfView / a) * k, d.BackRangeOfView);
    std::vector<ef::Vector3> vertices{ef::Vector3(0)};
    for (const ef::RaycastCommand& command : rays) {
        const ef::RayHit hit = world.Raycast(command);
        const ef::Vector3 end = hit.IsHit() ? hit.point : command.origin + command.direction * command.distance;
        // The ray ends in world space, while mesh vertices are local to the cone, hence the matrix
        // with w = 1 to include the translation.
        vertices.push_back(ef::Vector3(d.WorldToLocalMatrix * ef::Vector4(end, 1)));
    }
    return vertices;
}

TEST_F(VisionTest, JobsBuildTheSameConesAsOneThreadRayByRay) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> in(0, 1);
    // An office floor of 30 × 30 m: walls, desks and crates, some turned.
    for (int i = 0; i < 120; ++i) {
        ef::GameObject* box = Wall({in(rng) * 30, 1, in(rng) * 30}, {0.2f + in(rng) * 3, 2, 0.2f + in(rng) * 1.5f});
        // Every third box gets a free angle; the others stay on quarter turns, so both slanted and
        // axis-aligned faces are hit.
        box->GetTransform()->SetEulerAngles({0, i % 3 == 0 ? in(rng) * 360 : 90.0f * (i % 4), 0});
    }
    Manager(9, 2, 100, 0.5f);
    std::vector<game::CharacterFieldOfView*> cones;
    for (int g = 0; g < 24; ++g) {
        cones.push_back(Guard({in(rng) * 30, 0.1f, in(rng) * 30}, in(rng) * 360, manager->GetGameObject()));
        cones.back()->LateStart();
    }
    manager->LateStart();
    Frame();

    ASSERT_EQ(manager->LastPass().cones, 24);
    int cut = 0;
    for (size_t g = 0; g < cones.size(); ++g) {
        // The reference casts against the manager's own copy of the obstacles, so a difference
        // comes from how the cones are built and not from differing scenes.
        const std::vector<ef::Vector3> expected = ScalarCone(*cones[g], manager->Obstacles().World());
        const auto& got = cones[g]->GetMesh()->GetVertices();
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            ExpectNear(got[i], expected[i], "guard " + std::to_string(g) + " vertex " + std::to_string(i), 1e-5f);
            // The back range is 2 m and the front 9 m, so a ray shorter than 1.99 m must have hit
            // something. Vertex 0 is the centre, with length zero, and is left out.
            cut += i > 0 && glm::length(expected[i]) < 1.99f;
        }
    }
    EXPECT_GT(cut, 200) << "the office should cut many rays short, or the comparison shows little";
}

TEST_F(VisionTest, DeadGuardsLeaveTheBatchAtTheNextPass) {
    Manager(8, 1.5f, 90, 0.5f);
    auto* a = Guard({0, 0, 0}, 0, manager->GetGameObject());
    auto* b = Guard({20, 0, 0}, 0, manager->GetGameObject());
    auto* c = Guard({40, 0, 0}, 0, manager->GetGameObject());
    Wall({40, 1, 3.1f}, {2, 2, 0.2f});
    Start({a, b, c});

    b->Remove();
    Frame();
    EXPECT_EQ(manager->LastPass().cones, 2);
    EXPECT_EQ(manager->FieldsOfView().size(), 2u);
    // Removing the middle guard shifts the last one's place in the batch. Only he has a wall in
    // front, so a mixed-up slice would swap the 3 m and 8 m results.
    ExpectNear(c->GetMesh()->GetVertices()[23], Cut(-1, 3), "the last guard still gets his own slice");
    ExpectNear(a->GetMesh()->GetVertices()[23], Free(-1, 8), "the first guard still gets his own slice");

    a->Remove();
    c->Remove();
    Frame();
    EXPECT_EQ(manager->LastPass().cones, 0);
    EXPECT_TRUE(manager->FieldsOfView().empty());
}

TEST_F(VisionTest, BuilderWithoutGuardsStaysIdle) {
    Manager();
    Wall({0, 1, 3}, {2, 2, 0.2f});
    manager->LateStart();
    Frame();
    EXPECT_EQ(manager->LastPass().cones, 0);
    EXPECT_EQ(manager->Obstacles().ColliderCount(), 0u) << "no obstacles are copied for no cones";
}

TEST_F(VisionTest, BadConeSettingsAreNamedAndTheGuardStillWorks) {
    struct Bad {
        float range, backRange, angle, resolution;
        const char* field;
    } cases[] = {
        {8, 1.5f, 90, 0, "_meshResolution"},
        {8, 1.5f, 90, -2, "_meshResolution"},
        {-3, 1.5f, 90, 0.5f, "_rangeOfView"},
        {8, -1, 90, 0.5f, "_backRangeOfView"},
        {8, 1.5f, 0, 0.5f, "_angleOfView"},
        {8, 1.5f, 400, 0.5f, "_angleOfView"},
    };
    for (const Bad& bad : cases) {
        // The old engine is destroyed before the new one is constructed; assigning directly would
        // have both alive for a moment.
        engine.reset();
        engine = std::make_unique<ef::Engine>();
        // Two cases in a row can name the same field, so an error left from the previous case
        // would let this one pass.
        log.clear();
        Manager(bad.range, bad.backRange, bad.angle, bad.resolution);
        auto* fov = Guard({0, 0, 0}, 0, manager->GetGameObject());
        PlaceOctopus({0, 0, 0.5f});
        Start({fov});
        bool named = false;
        for (const auto& line : log)
            named |= line.kind == ef::LogKind::Error && line.text.find("'Cones'") != std::string::npos &&
                     line.text.find(bad.field) != std::string::npos;
        EXPECT_TRUE(named) << bad.field << " is not named in an error";
        EXPECT_EQ(manager->LastPass().cones, 1) << bad.field << ": the cone is still drawn";
        // A centre and two ray ends are the least that form a triangle.
        EXPECT_GT(fov->GetMesh()->VertexCount(), 2) << bad.field;
    }
}

}  // namespace
}  // namespace visiontest
