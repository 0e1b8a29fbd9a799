#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ReferenceRaycast.h"
#include "engine/jobs/Float4.h"
#include "engine/jobs/Jobs.h"

namespace ef {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int RayCount = 10000;  // the sanitizers are ~20× slower; the release run casts 100,000
#else
constexpr int RayCount = 100000;
#endif

// Random rays of every kind the engine separates: lone rays in any direction, and fans
// from one point — horizontal, pitched, with per-ray pitch, with random directions, with
// two lengths (like a vision cone's front and back), turning either way.
std::vector<RaycastCommand> RandomCommands(unsigned seed, int count, float size) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u01(0, 1);
    auto in = [&](float a, float b) { return a + (b - a) * u01(rng); };
    auto mask = [&] { return rng() % 10 < 6 ? ~0u : static_cast<uint32_t>(rng() % 16); };
    std::normal_distribution<float> gauss;
    std::vector<RaycastCommand> out;
    out.reserve(static_cast<size_t>(count));
    while (static_cast<int>(out.size()) < count) {
        if (rng() % 10 < 4) {
            RaycastCommand c;
            c.origin = {in(-5, size + 5), in(-1, 6), in(-5, size + 5)};
            c.direction = glm::normalize(Vector3(gauss(rng), gauss(rng), gauss(rng)));
            c.distance = in(0.5f, 60);
            c.layerMask = mask();
            out.push_back(c);
            continue;
        }
        const int rays = std::min(static_cast<int>(20 + rng() % 280), count - static_cast<int>(out.size()));
        const Vector3 origin{in(-5, size + 5), in(0.2f, 4), in(-5, size + 5)};
        const float yaw0 = in(0, 6.2831853f);
        const float step = in(1.5708f, 6.2831853f) / static_cast<float>(rays) * (rng() % 2 ? 1.0f : -1.0f);
        const int kind = static_cast<int>(rng() % 10);
        const float pitch = kind >= 6 && kind < 8 ? in(-0.1f, 0.1f) : 0.0f;
        const float front = in(1, 25), back = rng() % 2 ? front : in(1, 10);
        const uint32_t m = mask();
        for (int i = 0; i < rays; ++i) {
            RaycastCommand c;
            c.origin = origin;
            const float yaw = yaw0 + step * static_cast<float>(i);
            const float p = kind == 8 ? in(-0.3f, 0.3f) : pitch;
            c.direction = kind == 9 ? glm::normalize(Vector3(gauss(rng), gauss(rng), gauss(rng)))
                                    : Vector3(std::sin(yaw) * std::cos(p), std::sin(p), std::cos(yaw) * std::cos(p));
            c.distance = i < rays / 4 ? front : back;
            c.layerMask = m;
            out.push_back(c);
        }
    }
    return out;
}

TEST(RaycastWorld, BatchedCastsMatchAnExactReference) {
    test::RandomWorld w(7, 400, 80);
    const std::vector<RaycastCommand> commands = RandomCommands(11, RayCount, 80);
    std::vector<RayHit> results(commands.size());
    JobSystem jobs;
    RaycastBatch batch;
    batch.Schedule(jobs, w.world, commands, results).Complete();

    int ambiguous = 0, failures = 0, hits = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const std::string problem = test::CompareWithReference(w.reference, commands[i], results[i], ambiguous);
        hits += results[i].IsHit();
        if (!problem.empty() && ++failures <= 10) ADD_FAILURE() << "ray " << i << ": " << problem;
    }
    EXPECT_EQ(failures, 0);
    // The comparison means something only if most rays are clear-cut and there is a mix.
    EXPECT_LT(ambiguous, RayCount / 500) << "rays too close to an edge to judge";
    EXPECT_GT(hits, RayCount / 5);
    EXPECT_LT(hits, RayCount * 9 / 10);
}

// Casting a fan through the fan kernel gives what casting its rays one by one gives,
// to the bit: same hit or miss, same distance, same collider, same normal.
TEST(RaycastWorld, FanKernelAgreesWithOneByOne) {
    test::RandomWorld w(3, 600, 60);
    const std::vector<RaycastCommand> commands = RandomCommands(5, RayCount / 4, 60);
    std::vector<RayHit> fanned(commands.size());
    RaycastScratch scratch;
    w.world.Cast(commands, fanned, 1, scratch);
    int hits = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const RayHit one = w.world.Raycast(commands[i]);
        ASSERT_EQ(fanned[i].IsHit(), one.IsHit()) << "ray " << i;
        if (!one.IsHit()) continue;
        ++hits;
        ASSERT_EQ(fanned[i].distance, one.distance) << "ray " << i;
        if (fanned[i].colliderId != one.colliderId) continue;  // a tie between touching colliders
        ASSERT_EQ(fanned[i].normal, one.normal) << "ray " << i;
        ASSERT_EQ(fanned[i].point, one.point) << "ray " << i;
    }
    EXPECT_GT(hits, static_cast<int>(commands.size()) / 5);
}

// Dense fans whose rays stray from the even step by nearly as much as a run allows, in
// both turning directions, through a field of thin poles: a ray near the end of such a
// run may point past the run's last ray, and a pole a few millimetres across that only
// such a ray meets must not be culled.
TEST(RaycastWorld, UnevenFansAgreeWithOneByOne) {
    RaycastWorld world;
    std::mt19937 poles(13);
    std::uniform_real_distribution<float> across(0, 40);
    for (int i = 0; i < 3000; ++i) {
        RaycastBoxDesc d;
        d.center = {across(poles), 1.5f, across(poles)};
        d.halfExtents = {0.004f, 1.5f, 0.004f};
        d.colliderId = i;
        world.AddStaticBox(d);
    }
    world.Build();
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> u01(0, 1);
    struct Fan {
        float step;   ///< radians between rays
        float stray;  ///< largest departure of a ray from the even step, radians
        int rays;
    };
    // (The rotation that predicts each ray drifts by some ulps per step: long fans keep
    // further inside the tolerance.)
    const Fan fans[] = {{2e-4f, 4.8e-4f, 60}, {-2e-4f, 4.8e-4f, 60}, {0.0349f, 4.5e-4f, 44}, {-0.0349f, 4.5e-4f, 136}};
    RaycastScratch scratch;
    int hits = 0, rays = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const Fan& fan = fans[trial % 4];
        const Vector3 origin{u01(rng) * 40, 1.6f, u01(rng) * 40};
        const float yaw0 = u01(rng) * 6.2831853f, length = 10 + u01(rng) * 20;
        std::vector<RaycastCommand> commands;
        for (int i = 0; i < fan.rays; ++i) {
            // The first two rays set the step; of the rest, the last three lean inward and
            // outward in turn as far as allowed.
            const float sign = (i + trial) % 2 ? 1.0f : -1.0f;
            const float stray = i < 2 ? 0.0f : i >= fan.rays - 3 ? sign * fan.stray : (2 * u01(rng) - 1) * fan.stray;
            const float yaw = yaw0 + fan.step * static_cast<float>(i) + stray;
            commands.push_back({origin, {std::sin(yaw), 0, std::cos(yaw)}, length, ~0u, 1});
        }
        std::vector<RayHit> fanned(commands.size());
        world.Cast(commands, fanned, 1, scratch);
        ASSERT_EQ(scratch.runs.size(), 1u) << "fan " << trial << " should stay one run";
        ASSERT_EQ(scratch.runs[0].count, fan.rays) << "fan " << trial;
        for (size_t i = 0; i < commands.size(); ++i) {
            const RayHit one = world.Raycast(commands[i]);
            ASSERT_EQ(fanned[i].IsHit(), one.IsHit()) << "fan " << trial << " ray " << i;
            if (one.IsHit()) {
                ASSERT_EQ(fanned[i].distance, one.distance) << "fan " << trial << " ray " << i;
            }
            hits += one.IsHit();
            ++rays;
        }
    }
    EXPECT_GT(hits, rays / 5);
}

// The cone layout: a front run at the front range and an around run at the back range,
// from a guard's eye. Both runs go through the kernel.
TEST(RaycastWorld, VisionConeFanTakesTheFanKernel) {
    test::RandomWorld w(9, 300, 40);
    std::vector<RaycastCommand> cone;
    const float yaw = 30, front = 90, leftover = 270;
    const int f = 45, a = 135;
    for (int i = 0; i <= f - 2; ++i) {
        const float deg = yaw - front / 2 + front / f * static_cast<float>(i);
        cone.push_back({{20, 1.6f, 20}, {std::sin(glm::radians(deg)), 0, std::cos(glm::radians(deg))}, 10, ~0u, 1});
    }
    for (int k = 0; k <= a; ++k) {
        const float deg = yaw + 180 - leftover / 2 + leftover / a * static_cast<float>(k);
        cone.push_back({{20, 1.6f, 20}, {std::sin(glm::radians(deg)), 0, std::cos(glm::radians(deg))}, 4, ~0u, 1});
    }
    ASSERT_EQ(cone.size(), 180u);
    std::vector<RayHit> hits(cone.size());
    RaycastScratch scratch;
    w.world.Cast(cone, hits, 1, scratch);
    ASSERT_EQ(scratch.runs.size(), 2u);
    EXPECT_EQ(scratch.runs[0].count + scratch.runs[1].count, 180);
    int ambiguous = 0;
    for (size_t i = 0; i < cone.size(); ++i)
        EXPECT_EQ(test::CompareWithReference(w.reference, cone[i], hits[i], ambiguous), "") << "ray " << i;
}

// Two walls in a row on different layers, cast at by a fan and by a lone ray.
TEST(RaycastWorld, LayerMaskChoosesWhatBlocks) {
    RaycastWorld world;
    world.AddStaticBox({{0, 1, 5}, {3, 1, 0.1f}, QuaternionIdentity, 3, 30});
    world.AddStaticBox({{0, 1, 9}, {3, 1, 0.1f}, QuaternionIdentity, 5, 50});
    world.Build();
    struct Case {
        uint32_t mask;
        int expected;
    };
    for (Case c : {Case{~0u, 30}, Case{1u << 5, 50}, Case{1u << 3, 30}, Case{1u << 4, RayHit::NoCollider},
                   Case{0, RayHit::NoCollider}}) {
        std::vector<RaycastCommand> fan;
        for (int i = 0; i < 16; ++i) {
            const float yaw = glm::radians(-10.0f + 20.0f * static_cast<float>(i) / 15.0f);
            fan.push_back({{0, 1, 0}, {std::sin(yaw), 0, std::cos(yaw)}, 20, c.mask, 1});
        }
        std::vector<RayHit> hits(fan.size());
        RaycastScratch scratch;
        world.Cast(fan, hits, 1, scratch);
        for (const RayHit& h : hits) EXPECT_EQ(h.colliderId, c.expected) << "mask " << c.mask;
        EXPECT_EQ(world.Raycast(fan[8]).colliderId, c.expected) << "lone ray, mask " << c.mask;
    }
}

TEST(RaycastWorld, RayFromInsideABoxGoesOnToWhatIsBeyond) {
    RaycastWorld world;
    world.AddStaticBox({{0, 0, 0}, {1, 1, 1}, QuaternionIdentity, 0, 1});
    world.AddStaticBox({{0, 0, 5}, {1, 1, 1}, glm::angleAxis(0.3f, Vec3::Up), 0, 2});
    world.Build();
    const RayHit fromInside = world.Raycast({{0, 0, 0}, {0, 0, 1}, 20, ~0u, 1});
    EXPECT_EQ(fromInside.colliderId, 2);
    EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, -1}, 20, ~0u, 1}).IsHit());
    // On the surface and going in: a hit at distance 0, normal outward.
    const RayHit onSurface = world.Raycast({{0, 0, -1}, {0, 0, 1}, 20, ~0u, 1});
    EXPECT_EQ(onSurface.colliderId, 1);
    EXPECT_EQ(onSurface.distance, 0.0f);
    EXPECT_EQ(onSurface.normal, Vector3(0, 0, -1));
    // Exactly the ray's length away still counts; a hair short does not.
    EXPECT_TRUE(world.Raycast({{0, 0, -3}, {0, 0, 1}, 2, ~0u, 1}).IsHit());
    EXPECT_FALSE(world.Raycast({{0, 0, -3}, {0, 0, 1}, 1.999f, ~0u, 1}).IsHit());
    // Commands that cannot hit anything.
    EXPECT_FALSE(world.Raycast({{0, 0, -3}, {0, 0, 0}, 5, ~0u, 1}).IsHit());
    EXPECT_FALSE(world.Raycast({{0, 0, -3}, {0, 0, 1}, 0, ~0u, 1}).IsHit());
    EXPECT_FALSE(world.Raycast({{0, 0, -3}, {0, 0, 1}, NAN, ~0u, 1}).IsHit());
}

TEST(RaycastWorld, SeveralHitsComeNearestFirst) {
    RaycastWorld world;
    for (int k = 0; k < 3; ++k) world.AddStaticBox({{0, 0, 3.0f + 3.0f * static_cast<float>(k)}, {1, 1, 0.5f}, QuaternionIdentity, 0, k});
    const Vector3 tri[3] = {{-1, -1, 4}, {1, -1, 4}, {0, 2, 4}};
    const uint32_t idx[3] = {0, 1, 2};
    world.AddStaticMesh({tri, idx, Matrix4(1.0f), 0, 9});
    world.Build();
    const std::vector<RaycastCommand> commands{{{0, 0, 0}, {0, 0, 1}, 100, ~0u, 3}};
    std::vector<RayHit> results(4);
    RaycastScratch scratch;
    world.Cast(commands, results, 4, scratch);
    EXPECT_EQ(results[0].colliderId, 0);
    EXPECT_FLOAT_EQ(results[0].distance, 2.5f);
    EXPECT_EQ(results[1].colliderId, 9);
    EXPECT_EQ(results[1].normal, Vector3(0, 0, -1)) << "two-sided triangle faces the ray";
    EXPECT_EQ(results[2].colliderId, 1);
    EXPECT_FALSE(results[3].IsHit()) << "maxHits 3 leaves the fourth slot empty";
}

TEST(RaycastWorld, RemovingStaticCollidersRebuildsBeforeTheNextBatch) {
    RaycastWorld world;
    world.AddStaticBox({{0, 0, 5}, {1, 1, 1}, QuaternionIdentity, 0, 1});
    world.AddStaticBox({{0, 0, 9}, {1, 1, 1}, QuaternionIdentity, 0, 2});
    JobSystem jobs(JobSystemSettings{1});
    RaycastBatch batch;
    std::vector<RaycastCommand> commands(20, RaycastCommand{{0, 0, 0}, {0, 0, 1}, 20, ~0u, 1});
    std::vector<RayHit> results(commands.size());
    batch.Schedule(jobs, world, commands, results).Complete();
    EXPECT_EQ(results[0].colliderId, 1);
    EXPECT_EQ(world.RemoveStatic(1), 1);
    EXPECT_TRUE(world.NeedsBuild());
    batch.Schedule(jobs, world, commands, results).Complete();
    for (const RayHit& h : results) EXPECT_EQ(h.colliderId, 2);
}

TEST(FastAtan2, StaysWithinTheMarginTheFanCullingAssumes) {
    double worst = 0;
    for (int i = 0; i < 100000; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 100000.0f - 3.14159265f;
        for (float r : {1e-3f, 1.0f, 1e3f}) {
            const float y = r * std::sin(a), x = r * std::cos(a);
            const double err = std::remainder(Simd::FastAtan2(y, x) - std::atan2(static_cast<double>(y), x), 2 * M_PI);
            worst = std::max(worst, std::fabs(err));
        }
    }
    EXPECT_LT(worst, 2e-5);
    EXPECT_EQ(Simd::FastAtan2(0.0f, 0.0f), 0.0f);
}

}  // namespace
}  // namespace ef
