#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

using namespace ef;
using rendertest::MakeCamera;

namespace {
struct EffectsFixture : ::testing::Test {
    void SetUp() override { Input::SetScreenSize({540, 960}); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(0.05f);
    }
    ParticleSystem* MakeBurst(int count) {
        auto* ps = GameObject::Create("Hit")->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->SetRateOverTime(0);
        ps->SetBursts({{0, count}});
        ps->SetStartLifetime(0.5f, 0.5f);
        return ps;
    }
    Engine engine;
};
}  // namespace

using Particles = EffectsFixture;

TEST_F(Particles, BurstPlaysOnceLivesItsLifetimeAndRestartsFromTheBeginning) {
    ParticleSystem* ps = MakeBurst(12);
    Step(2);
    EXPECT_EQ(ps->ParticleCount(), 0);  // not playing on awake
    ps->Play();
    Step(1);
    EXPECT_EQ(ps->ParticleCount(), 12);
    Step(3);
    EXPECT_EQ(ps->ParticleCount(), 12);  // no second burst within the cycle
    Step(10);
    EXPECT_EQ(ps->ParticleCount(), 0);  // lifetime 0.5 s is over
    EXPECT_TRUE(ps->IsAlive());          // still inside its one-second cycle
    Step(8);
    EXPECT_FALSE(ps->IsAlive());  // not looping: done

    // The pool's restart: time 0, stop, play → the burst again.
    ps->SetTime(0);
    ps->Stop();
    ps->Play();
    Step(1);
    EXPECT_EQ(ps->ParticleCount(), 12);
}

TEST_F(Particles, StopLetsParticlesFinishUnlessCleared) {
    auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    ps->SetLooping(true);
    ps->SetRateOverTime(40);
    ps->SetStartLifetime(1, 1);
    Step(10);  // 0.5 s at 40 per second
    EXPECT_NEAR(ps->ParticleCount(), 20, 1);
    ps->Stop();
    Step(1);
    const int left = ps->ParticleCount();
    EXPECT_GT(left, 0);
    Step(25);
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Play();
    Step(2);
    EXPECT_GT(ps->ParticleCount(), 0);
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(Particles, GravitySpreadAndCameraFacingQuads) {
    MakeCamera({0, 0, -10});
    ParticleSystem* ps = MakeBurst(50);
    ps->SetSpreadAngle(0);  // straight along the object's forward axis (+Z)
    ps->SetStartSpeed(2, 2);
    ps->SetGravityModifier(1);
    ps->SetStartSize(1, 1);
    ps->SetColorOverLifetime(Color::White(), Color(1, 0, 0, 0));
    ps->Emit(1);
    ps->Simulate(0.25f);
    const Bounds b = ps->GetBounds();
    // Forward 2 m/s for 0.25 s, falling ½·g·t² ≈ 0.31 m (less one step's worth).
    EXPECT_NEAR(b.center.z, 0.5f, 1e-3f);
    EXPECT_LT(b.center.y, -0.2f);
    engine.Frame(0);  // draw without moving
    const Mesh* mesh = ps->GetRenderMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->VertexCount(), 4);
    // The quad lies in a plane facing the camera (constant z) and is 1 × 1.
    const auto& v = mesh->GetVertices();
    for (const Vector3& p : v) EXPECT_NEAR(p.z, v[0].z, 1e-5f);
    EXPECT_NEAR(glm::distance(v[0], v[1]), 1.0f, 1e-4f);
    // Halfway through its life the colour is halfway to the end colour.
    EXPECT_NEAR(mesh->GetColors()[0].g, 0.5f, 0.01f);
    EXPECT_NEAR(mesh->GetColors()[0].a, 0.5f, 0.01f);
    EXPECT_TRUE(ps->IsVisible());
}

using Trails = EffectsFixture;

TEST_F(Trails, RecordsSpacedPointsThatExpireAndFaceTheCamera) {
    MakeCamera({0, 10, 0}, Math::Euler(90, 0, 0));  // looking straight down
    auto* go = GameObject::Create("Bullet");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetMinVertexDistance(0.5f);
    trail->SetWidths(0.4f, 0.0f);
    for (int i = 0; i < 8; ++i) {
        go->GetTransform()->SetPosition({0.2f * i, 0, 0});  // 0.2 m a frame
        engine.Frame(0.05f);
    }
    // Points every 0.6 m along 1.4 m, all younger than 0.5 s.
    ASSERT_EQ(trail->PositionCount(), 3);
    EXPECT_NEAR(trail->GetPosition(1).x, 0.6f, 1e-5f);
    const Mesh* mesh = trail->GetRenderMesh();
    ASSERT_NE(mesh, nullptr);
    // Seen from above the ribbon spreads along z, widest (0.4) at the object.
    const auto& v = mesh->GetVertices();
    const size_t head = v.size() - 2;
    EXPECT_NEAR(std::abs(v[head].z - v[head + 1].z), 0.4f, 1e-4f);
    EXPECT_NEAR(v[head].y, 0, 1e-5f);

    trail->SetEmitting(false);
    for (int i = 0; i < 12; ++i) engine.Frame(0.05f);
    EXPECT_EQ(trail->PositionCount(), 0);
    EXPECT_EQ(trail->GetRenderMesh(), nullptr);
}
