#include <cmath>
#include <string>
#include <vector>

#include "VisionFixture.h"
#include "game/vision/FieldOfViewTest.h"

namespace visiontest {
namespace {

constexpr float EyeHeight = 0.5f;

// The single test cone at the origin (eye at EyeHeight) facing +Z, 2° between front rays.
class TestConeTest : public VisionTest {
protected:
    game::FieldOfViewTest* Cone(int iterations = 4, float range = 8, float around = 1.5f) {
        auto* go = ef::GameObject::Create("Test Cone");
        go->GetTransform()->SetPosition({0, EyeHeight, 0});
        auto* filter = go->AddComponent<ef::MeshFilter>();
        go->AddComponent<ef::MeshRenderer>();
        auto* cone = go->AddComponent<game::FieldOfViewTest>();
        cone->_FOWMeshFilter = ef::Ref<ef::MeshFilter>(filter);
        cone->_obstacleMask = ObstacleMask;
        cone->_edgeResolveIterations = iterations;
        cone->_rangeOfView = range;
        cone->_aroundAreaOfView = around;
        return cone;
    }
};

// World yaw in degrees of a point seen from the eye.
float YawOf(const ef::Vector3& p) { return glm::degrees(std::atan2(p.x, p.z)); }

TEST_F(TestConeTest, AnEmptyRoomGivesBothFansWithTheirEndRays) {
    auto* cone = Cone();
    Frame();
    const auto& points = cone->ViewPoints();
    ASSERT_EQ(points.size(), 182u) << "46 front and 136 around points";
    const ef::Mesh& mesh = *cone->GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 183);
    EXPECT_EQ(mesh.GetTriangles().size(), 3u * 182 - 3);
    EXPECT_EQ(mesh.GetVertices()[0], ef::Vector3(0));
    EXPECT_NEAR(YawOf(points[0]), -45, 1e-3f);
    EXPECT_NEAR(YawOf(points[45]), 45, 1e-3f) << "the front fan ends on its right edge";
    EXPECT_NEAR(YawOf(points[46]), 45, 1e-3f) << "where the around fan starts";
    EXPECT_NEAR(glm::length(points[46] - ef::Vector3(0, EyeHeight, 0)), 1.5f, 1e-4f);
    EXPECT_NEAR(YawOf(points[181]), -45, 1e-3f) << "the around fan closes on the front fan's start";
    EXPECT_EQ(cone->GetGameObject()->GetName(), "FOW Mesh");
    EXPECT_FALSE(AnyErrors());
}

// A wall across z = 3 ending at x = 0.3 (edge at 5.71°, between the rays at 5° and 7°),
// a far wall whose end is a miss-to-hit change, and a pillar in front of it whose
// corners are distance jumps. Every vertex refinement adds must lie nearer the true edge direction than
// the fan rays around it, within a ray step halved once per bisection.
TEST_F(TestConeTest, RefinedVerticesLieAtObstacleEdgesWithinTheHalvedStep) {
    // The directions of the silhouette corners: where an end face turns towards the eye
    // the edge is its back corner, else the front one.
    const std::vector<float> edges = {glm::degrees(std::atan2(0.3f, 3.0f)),   // near wall's end
                                      glm::degrees(std::atan2(1.1f, 6.2f)),   // far wall's end
                                      glm::degrees(std::atan2(1.0f, 2.4f)),   // pillar's back left
                                      glm::degrees(std::atan2(1.9f, 2.0f))};  // pillar's front right
    // From three halvings on, the step (2° / 8) is finer than any edge's gap to its rays.
    for (int iterations : {3, 4, 8}) {
        SCOPED_TRACE("iterations " + std::to_string(iterations));
        TearDown();
        SetUp();
        Wall({-5.0f + 0.15f, 1, 3.1f}, {10.3f, 2, 0.2f});
        Wall({1.45f, 1, 2.2f}, {0.9f, 2, 0.4f});  // pillar: front face at z = 2, x from 1.0 to 1.9
        Wall({5.1f, 1, 6.1f}, {8, 2, 0.2f});      // far wall behind the pillar, from x = 1.1
        auto* cone = Cone(iterations);
        Frame();

        const float step = 2.0f, resolution = step / static_cast<float>(1 << iterations);
        int refined = 0;
        std::vector<int> perEdge(edges.size(), 0);
        for (const ef::Vector3& p : cone->ViewPoints()) {
            if (p.z < 0) continue;  // the around fan is too short to reach anything here
            const float yaw = YawOf(p - ef::Vector3(0, EyeHeight, 0));
            const float onGrid = std::round((yaw + 45) / step) * step - 45;
            if (std::abs(yaw - onGrid) < 1e-3f) continue;  // an unrefined fan ray
            ++refined;
            size_t nearest = 0;
            for (size_t e = 1; e < edges.size(); ++e)
                if (std::abs(yaw - edges[e]) < std::abs(yaw - edges[nearest])) nearest = e;
            const float edge = edges[nearest];
            ++perEdge[nearest];
            const float below = std::floor((edge + 45) / step) * step - 45, above = below + step;
            const float off = std::abs(yaw - edge);
            EXPECT_LE(off, resolution + 1e-3f) << "vertex at " << yaw << "° for the edge at " << edge << "°";
            EXPECT_LT(off, std::min(edge - below, above - edge)) << "vertex at " << yaw << "° is no nearer the edge";
        }
        // Each edge gets one point on either side, every edge being well clear of a ray.
        EXPECT_EQ(perEdge, std::vector<int>(edges.size(), 2));
        EXPECT_EQ(refined, 8);
    }
}

TEST_F(TestConeTest, AnEdgeRightAfterARayAddsOnlyTheFarSidePoint) {
    // The wall ends at 3.05°: every probe between the rays at 3° and 5° misses, so the
    // near side is never reached and its point stays out of the fan.
    const float x = 3.0f * std::tan(glm::radians(3.05f));
    Wall({x - 5, 1, 3.1f}, {10, 2, 0.2f});
    auto* cone = Cone(4);
    Frame();
    int refined = 0;
    for (const ef::Vector3& p : cone->ViewPoints()) {
        const float yaw = YawOf(p - ef::Vector3(0, EyeHeight, 0));
        if (p.z > 0 && std::abs(yaw - (std::round((yaw + 45) / 2) * 2 - 45)) > 1e-3f) {
            ++refined;
            EXPECT_NEAR(yaw, 3.125f, 1e-3f) << "the last probe, on the far side";
            EXPECT_NEAR(glm::length(p - ef::Vector3(0, EyeHeight, 0)), 8, 1e-3f);
        }
    }
    EXPECT_EQ(refined, 1);
    for (const ef::Vector3& p : cone->ViewPoints()) EXPECT_NE(p, ef::Vector3(0));
}

TEST_F(TestConeTest, BadSettingsAreNamedAndTheConeStillDraws) {
    struct Case {
        const char* field;
        void (*spoil)(game::FieldOfViewTest&);
    };
    const Case cases[] = {
        {"_meshResolution", [](game::FieldOfViewTest& c) { c._meshResolution = 0; }},
        {"_meshResolution", [](game::FieldOfViewTest& c) { c._meshResolution = -1; }},
        {"_rangeOfView", [](game::FieldOfViewTest& c) { c._rangeOfView = 0; }},
        {"_aroundAreaOfView", [](game::FieldOfViewTest& c) { c._aroundAreaOfView = -2; }},
        {"_edgeResolveIterations", [](game::FieldOfViewTest& c) { c._edgeResolveIterations = 0; }},
        {"_edgeResolveIterations", [](game::FieldOfViewTest& c) { c._edgeResolveIterations = -3; }},
        {"_angleOfView", [](game::FieldOfViewTest& c) { c._angleOfView = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TearDown();
        SetUp();
        auto* cone = Cone();
        c.spoil(*cone);
        Frame();
        EXPECT_EQ(Logged(ef::LogKind::Error, std::string("FieldOfViewTest on 'Test Cone': ") + c.field), 1);
        EXPECT_GT(cone->GetMesh()->VertexCount(), 3);
        Frame();
        EXPECT_EQ(Logged(ef::LogKind::Error, c.field), 1) << "reported once";
    }
}

}  // namespace
}  // namespace visiontest
