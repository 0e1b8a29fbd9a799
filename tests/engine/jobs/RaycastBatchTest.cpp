#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/jobs/Jobs.h"

namespace ef {
namespace {

// One frame of guard cones the way the game runs them: arrays from the pass arena, a
// job that writes the commands, the batch depending on it, a job reading the hits.
struct ConePass {
    ConePass(JobSystem& jobs_, RaycastWorld& world_) : jobs(jobs_), world(world_) {}
    JobSystem& jobs;
    RaycastWorld& world;
    RaycastBatch batch;
    PassArena arena;

    // Returns, per guard, the distance of its middle ray's hit (or −1).
    std::vector<float> Run(const std::vector<Vector3>& eyes, int raysPerGuard) {
        const int guards = static_cast<int>(eyes.size());
        const size_t rays = static_cast<size_t>(guards * raysPerGuard);
        std::span<RaycastCommand> commands = arena.Allocate<RaycastCommand>(rays);
        std::span<RayHit> hits = arena.Allocate<RayHit>(rays);
        std::span<float> middle = arena.Allocate<float>(static_cast<size_t>(guards));
        JobHandle prepare = jobs.ScheduleParallelFor(guards, 0, [&, commands](int g) {
            for (int i = 0; i < raysPerGuard; ++i) {
                const float yaw = glm::radians(-45.0f + 90.0f * static_cast<float>(i) / static_cast<float>(raysPerGuard - 1));
                commands[static_cast<size_t>(g * raysPerGuard + i)] = {eyes[g], {std::sin(yaw), 0, std::cos(yaw)}, 10, ~0u, 1};
            }
        });
        JobHandle cast = batch.Schedule(jobs, world, commands, hits, 0, prepare);
        JobHandle read = jobs.ScheduleParallelFor(guards, 0, [&, hits, middle](int g) {
            const RayHit& h = hits[static_cast<size_t>(g * raysPerGuard + raysPerGuard / 2)];
            middle[static_cast<size_t>(g)] = h.IsHit() ? h.distance : -1.0f;
        }, cast);
        read.Complete();
        std::vector<float> result(middle.begin(), middle.end());
        arena.Reset();
        return result;
    }
};

TEST(RaycastBatch, MovingBoxIsSeenWhereItIsThisFrame) {
    for (int threads : {0, 1}) {
        JobSystem jobs(JobSystemSettings{threads});
        RaycastWorld world;
        world.AddStaticBox({{0, 1.5f, 20}, {10, 1.5f, 0.2f}, QuaternionIdentity, 0, 1});  // a wall out of reach
        // Added off to the side, out of every guard's view.
        const MovingBoxHandle door = world.AddMovingBox({{-30, 1, 5}, {1, 1, 0.1f}, QuaternionIdentity, 0, 2});
        ConePass pass(jobs, world);
        const std::vector<Vector3> eyes(12, Vector3(0, 1.6f, 0));
        // 181 rays: the middle one looks straight along +Z.
        // In front at a new distance on even frames, out of view on odd ones.
        for (int frame = 0; frame < 8; ++frame) {
            const float z = 3.0f + static_cast<float>(frame);
            const bool inView = frame % 2 == 0;
            const float turn = 0.1f * static_cast<float>(frame);  // turned about Y, the face is met earlier
            world.SetMovingBoxPose(door, {inView ? 0.0f : -30.0f, 1, z}, glm::angleAxis(turn, Vec3::Up));
            for (float d : pass.Run(eyes, 181)) {
                if (inView) {
                    EXPECT_NEAR(d, z - 0.1f / std::cos(turn), 1e-4f) << "frame " << frame;
                } else {
                    EXPECT_EQ(d, -1.0f) << "frame " << frame;
                }
            }
        }
        // Lifted above the eyes: nothing within the rays' reach any more.
        world.SetMovingBoxPose(door, {0, 5, 5}, QuaternionIdentity);
        for (float d : pass.Run(eyes, 181)) EXPECT_EQ(d, -1.0f);
        world.RemoveMovingBox(door);
        world.SetMovingBoxPose(door, {0, 1, 4}, QuaternionIdentity);  // stale handle: ignored
        for (float d : pass.Run(eyes, 181)) EXPECT_EQ(d, -1.0f);
    }
}

// A field of boxes of three layers, some turned.
void AddBoxField(RaycastWorld& world) {
    for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>(i % 20) * 3.0f, z = static_cast<float>(i / 20) * 3.0f;
        world.AddStaticBox({{x, 1, z}, {0.6f, 1.0f + 0.1f * static_cast<float>(i % 7), 0.4f},
                            glm::angleAxis(0.37f * static_cast<float>(i), Vec3::Up), i % 3, i});
    }
}

// Fans of level rays from eyes spread over the field, `lengths` rays each in turn.
std::vector<RaycastCommand> GuardFans(int guards, std::initializer_list<int> lengths) {
    std::vector<RaycastCommand> commands;
    for (int g = 0; g < guards; ++g) {
        const Vector3 eye{1.5f + static_cast<float>(g % 8) * 7.0f, 1.6f, 1.5f + static_cast<float>(g / 8) * 11.0f};
        const int rays = *(lengths.begin() + g % static_cast<int>(lengths.size()));
        for (int i = 0; i < rays; ++i) {
            const float yaw = 0.3f * static_cast<float>(g) + 0.02f * static_cast<float>(i);
            commands.push_back({eye, {std::sin(yaw), 0, std::cos(yaw)}, 12, g % 2 ? ~0u : 0b011u, 1});
        }
    }
    return commands;
}

// The same batch on one thread and on all cores gives the same hits.
TEST(RaycastBatch, ThreadCountDoesNotChangeResults) {
    RaycastWorld world;
    AddBoxField(world);
    const std::vector<RaycastCommand> commands = GuardFans(40, {180});
    std::vector<RayHit> one(commands.size()), all(commands.size());
    JobSystem single(JobSystemSettings{1}), many;
    RaycastBatch batch;
    batch.Run(single, world, commands, one);
    batch.Schedule(many, world, commands, all, 7).Complete();  // odd slices that split fans
    int hits = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        ASSERT_EQ(one[i].colliderId, all[i].colliderId) << i;
        ASSERT_EQ(one[i].distance, all[i].distance) << i;
        hits += one[i].IsHit();
    }
    EXPECT_GT(hits, static_cast<int>(commands.size()) / 4);
}

// Slices the batch chooses itself, on one thread and on all cores, whether the fans have
// one length (slices of whole fans) or many (slices widened to the fans they cut), and
// with lone rays among them: every hit is the one the ray gives cast by itself.
TEST(RaycastBatch, ChosenSlicesGiveEachRaysOwnHit) {
    RaycastWorld world;
    AddBoxField(world);
    world.Build();
    JobSystem single(JobSystemSettings{1}), many;
    RaycastBatch batch;
    for (const auto& lengths : {std::initializer_list<int>{180}, std::initializer_list<int>{180, 97, 1, 300, 8, 2}}) {
        const std::vector<RaycastCommand> commands = GuardFans(64, lengths);
        for (JobSystem* jobs : {&single, &many}) {
            std::vector<RayHit> hits(commands.size());
            batch.Schedule(*jobs, world, commands, hits).Complete();
            for (size_t i = 0; i < commands.size(); ++i) {
                const RayHit alone = world.Raycast(commands[i]);
                ASSERT_EQ(hits[i].colliderId, alone.colliderId) << "ray " << i << " of " << lengths.size() << " lengths";
                ASSERT_EQ(hits[i].distance, alone.distance) << "ray " << i << " of " << lengths.size() << " lengths";
            }
        }
    }
}

}  // namespace
}  // namespace ef
