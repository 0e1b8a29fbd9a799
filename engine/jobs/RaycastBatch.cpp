#include "engine/jobs/RaycastBatch.h"

#include <algorithm>
#include <cassert>

#include <tbb/enumerable_thread_specific.h>

#include "engine/jobs/FanCaster.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/PrefetchLines.h"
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
    /// Counts the batch's casts, so that each thread warms the world once per cast.
    uint64_t pass = 0;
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

namespace {
// How many commands a worker takes at a time, unless the caller says: all of them on
// one thread, else about eight slices per thread. The slices are widened to whole fans
// where they are cast; batches of fans usually have one length throughout (the vision
// cones' do), so a slice of whole fans ends on a fan boundary and the widening finds
// it with one comparison instead of walking through the fan.
int SliceSize(std::span<const RaycastCommand> commands, int stride, int threads, int minCommandsPerJob) {
    const int n = static_cast<int>(commands.size());
    if (minCommandsPerJob > 0) return minCommandsPerJob;
    if (threads <= 1) return n;
    const int slice = std::clamp(n / (threads * 8), 32, 2048);
    const int fan = static_cast<int>(FanCaster::FanLength(commands, stride));
    if (fan < static_cast<int>(FanCaster::MinRays) || slice <= fan) return std::max(slice, fan);
    return slice / fan * fan;
}
}  // namespace

void RaycastBatch::Execute(JobSystem& jobs, const RaycastWorld& world, std::span<const RaycastCommand> commands,
                           std::span<RayHit> results, int minCommandsPerJob, int hitsPerCommand) {
    const int stride = std::max(1, hitsPerCommand);
    assert(results.size() >= commands.size() * static_cast<size_t>(stride) && "results too small for the commands");
    const int n = static_cast<int>(std::min(commands.size(), results.size() / static_cast<size_t>(stride)));
    if (n == 0) return;
    const int slice = SliceSize(commands.first(static_cast<size_t>(n)), stride, jobs.ThreadCount(), minCommandsPerJob);

    // A fan must not be split between slices (it would be culled twice): a slice starts
    // at the first fan that starts inside it and runs to the end of the last one. The
    // rule looks only at neighbours, so slices agree without talking to each other.
    auto startsFan = [&](int i) {
        return i == 0 || i >= n || i % static_cast<int>(FanCaster::MaxRays) == 0 ||
               !FanCaster::SameFan(commands[i - 1], commands[i], stride);
    };
    const uint64_t pass = ++_impl->pass;
    jobs.ParallelFor(n, slice, [&](int begin, int end) {
        while (!startsFan(begin)) ++begin;
        while (!startsFan(end)) ++end;
        if (begin >= end) return;
        RaycastScratch& scratch = _impl->scratch.local();
        if (scratch.warmPass != pass) {
            scratch.warmPass = pass;
            world.PrefetchFanData();
            PrefetchLines(scratch.seen);
        }
        world.Cast(commands.subspan(begin, end - begin), results.subspan(begin * stride, (end - begin) * stride), stride,
                   scratch);
    });
}

}  // namespace ef
