#pragma once
// Batched ray casts on the job system: every command of a batch is cast into its slot
// of a results array, slices of the batch in parallel. Keep one RaycastBatch per user
// (the vision cones keep one): it holds each worker's scratch memory between frames.
//
// Threads: Schedule and Run are called on the main thread. Until the returned handle is
// complete, the commands (written by the jobs it depends on, if any) are read and the
// results written by workers; the world, the commands' and results' memory and this
// object must stay as they are until then. One batch has one cast in flight at a time:
// schedule the next only once the last is complete (use a second batch otherwise).
#include <memory>
#include <span>

#include "engine/jobs/JobDependencies.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/RaycastCommand.h"
#include "engine/jobs/RayHit.h"

namespace ef {

class JobSystem;
class RaycastWorld;

class RaycastBatch {
public:
    RaycastBatch();
    ~RaycastBatch();
    RaycastBatch(const RaycastBatch&) = delete;
    RaycastBatch& operator=(const RaycastBatch&) = delete;

    /// Schedules the casts after `dependsOn`. `results` holds hitsPerCommand entries per
    /// command (see RaycastWorld::Cast). minCommandsPerJob ≤ 0 lets the batch choose how
    /// many commands a worker takes at a time. Rebuilds the world first if its static
    /// colliders changed.
    JobHandle Schedule(JobSystem& jobs, RaycastWorld& world, std::span<const RaycastCommand> commands,
                       std::span<RayHit> results, int minCommandsPerJob = 0, JobDependencies dependsOn = {},
                       int hitsPerCommand = 1);

    /// The same casts, run now on the job system's threads; returns when all are done.
    void Run(JobSystem& jobs, RaycastWorld& world, std::span<const RaycastCommand> commands,
             std::span<RayHit> results, int minCommandsPerJob = 0, int hitsPerCommand = 1);

private:
    void Execute(JobSystem& jobs, const RaycastWorld& world, std::span<const RaycastCommand> commands,
                 std::span<RayHit> results, int minCommandsPerJob, int hitsPerCommand);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace ef
