/*
 * Checks that the camera's conversions between world points, screen points and rays agree with one
 * another in perspective and orthographic views, and that the main camera lookup follows tag and
 * enabled state. The tests share a 540 by 960 screen, so its centre is pixel (270, 480), and the
 * expected numbers depend on that size.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"

using namespace ef;
using rendertest::MakeCamera;

namespace {
// GoogleTest builds a new fixture for each test, and the engine member is constructed before SetUp
// runs, so the screen size is set while that test's engine exists.
struct ScreenFixture : ::testing::Test {
    void SetUp() override { Input::SetScreenSize({540, 960}); }
    Engine engine;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}
}  // namespace

using CameraProjection = ScreenFixture;

TEST_F(CameraProjection, ScreenToWorldToScreenRoundTripsForBothProjections) {
    Camera* cam = MakeCamera({2, 6, -8}, Math::Euler(35, 20, 0));
    const Vector3 screenPoints[] = {{270, 480, 5}, {0, 0, 1}, {540, 960, 30}, {100, 800, 0.5f}, {400, 50, 250}};
    for (bool ortho : {false, true}) {
        cam->SetOrthographic(ortho);
        cam->SetOrthographicSize(7);
        for (const Vector3& s : screenPoints) {
            const Vector3 world = cam->ScreenToWorldPoint(s);
            // The tolerance grows with depth, as rounding error does: 0.002 for depths up to 1,
            // but 0.5 at depth 250.
            ExpectNear(cam->WorldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z), ortho ? "ortho" : "perspective");
            // The depth is the distance along the camera's forward axis.
            EXPECT_NEAR(glm::dot(world - cam->GetTransform()->GetPosition(), cam->GetTransform()->Forward()), s.z, 1e-3f * std::max(1.0f, s.z));
        }
    }
}

TEST_F(CameraProjection, LeftHandedScreenAxesAndRays) {
    Camera* cam = MakeCamera({0, 0, -10});
    // Straight ahead lands in the centre; +X to the right, +Y up; behind has negative depth.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {270, 480, 10}, 1e-3f, "centre");
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 270);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, 480);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}).z, 0);
    // A 60° vertical field: a point at half-height tan(30°)·d sits on the top edge.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, std::tan(glm::radians(30.0f)) * 10, 0}).y, 1.0f, 1e-4f);

    const Ray ray = cam->ScreenPointToRay({100, 700});
    const Vector3 hit = cam->ScreenToWorldPoint({100, 700, 12});
    // The cross product of two unit vectors is as long as the sine of their angle, so near zero
    // means the ray is parallel to the line through the unprojected point.
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, Math::Normalized(hit - ray.origin))), 0, 1e-4f);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);

    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    EXPECT_NEAR(cam->ScreenToWorldPoint({270, 960, 3}).y, 5, 1e-4f);  // half-height
    ExpectNear(cam->ScreenPointToRay({10, 20}).direction, Vec3::Forward, 1e-5f, "ortho ray");
}

TEST_F(CameraProjection, MainCameraPrefersTaggedThenAnyEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* untagged = GameObject::Create("Extra")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), untagged);
    Camera* tagged = MakeCamera();
    tagged->SetDepth(3);
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), untagged);
    ASSERT_EQ(Camera::AllCameras().size(), 1u);
}
