#include "engine/jobs/RaycastBatch.h"

#include <algorithm>
#include <cassert>

#include <tbb/enumerable_thread_specific.h>

#include "engine/jobs/FanCaster.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/RaycastWorld.h"

namespace ef {

struct RaycastBatch::Impl {
    tbb::enumerable_thread_specific<RaycastScratch> scratch;
    // What the scheduled job casts, kept here so that the job itself holds one pointer
    // (and scheduling it allocates nothing).
    JobSystem* jobs = nullptr;
    const RaycastWorld* world = nullptr;
    std::span<const RaycastCommand> commands;
    std::span<RayHit> results;
    int minCommandsPerJob = 0;
    int hitsPerCommand = 1;
};

RaycastBatch::RaycastBatch() : _impl(std::make_unique<Impl>()) {}
RaycastBatch::~RaycastBatch() = default;

JobHandle RaycastBatch::Schedule(JobSystem& jobs, RaycastWorld& world, std::span<const RaycastCommand> commands,
                                 std::span<RayHit> results, int minCommandsPerJob, JobDependencies dependsOn,
                                 int hitsPerCommand) {
    if (world.NeedsBuild()) world.Build();
    Impl& next = *_impl;
    next.jobs = &jobs;
    next.world = &world;
    next.commands = commands;
    next.results = results;
    next.minCommandsPerJob = minCommandsPerJob;
    next.hitsPerCommand = hitsPerCommand;
    return jobs.Schedule(
        [this] {
            const Impl& p = *_impl;
            Execute(*p.jobs, *p.world, p.commands, p.results, p.minCommandsPerJob, p.hitsPerCommand);
        },
        std::move(dependsOn));
}

void RaycastBatch::Run(JobSystem& jobs, RaycastWorld& world, std::span<const RaycastCommand> commands,
                       std::span<RayHit> results, int minCommandsPerJob, int hitsPerCommand) {
    if (world.NeedsBuild()) world.Build();
    Execute(jobs, world, commands, results, minCommandsPerJob, hitsPerCommand);
}

void RaycastBatch::Execute(JobSystem& jobs, const RaycastWorld& world, std::span<const RaycastCommand> commands,
                           std::span<RayHit> results, int minCommandsPerJob, int hitsPerCommand) {
    const int stride = std::max(1, hitsPerCommand);
    assert(results.size() >= commands.size() * static_cast<size_t>(stride) && "results too small for the commands");
    const int n = static_cast<int>(std::min(commands.size(), results.size() / static_cast<size_t>(stride)));
    if (n == 0) return;
    // About eight slices per thread; each slice is widened below to whole fans.
    const int slice = minCommandsPerJob > 0 ? minCommandsPerJob : std::clamp(n / (jobs.ThreadCount() * 8), 32, 2048);

    // A fan must not be split between slices (it would be culled twice): a slice starts
    // at the first fan that starts inside it and runs to the end of the last one. The
    // rule looks only at neighbours, so slices agree without talking to each other.
    auto startsFan = [&](int i) {
        return i == 0 || i >= n || i % static_cast<int>(FanCaster::MaxRays) == 0 ||
               !FanCaster::SameFan(commands[i - 1], commands[i], stride);
    };
    jobs.ParallelFor(n, slice, [&](int begin, int end) {
        while (!startsFan(begin)) ++begin;
        while (!startsFan(end)) ++end;
        if (begin >= end) return;
        world.Cast(commands.subspan(begin, end - begin), results.subspan(begin * stride, (end - begin) * stride), stride,
                   _impl->scratch.local());
    });
}

}  // namespace ef
