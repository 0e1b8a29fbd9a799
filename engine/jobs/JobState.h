#pragma once
// Internal: the shared state behind a JobHandle. Not part of the public header.
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <tbb/task_arena.h>
#include <tbb/task_group.h>

namespace ef {

class JobState {
public:
    std::function<void()> body;
    tbb::task_arena* arena = nullptr;
    /// Holds the job's deferred task from Schedule until its last dependency finishes;
    /// wait() on it covers the time before the task is spawned too.
    tbb::task_group group;
    tbb::task_handle task;
    /// Unfinished dependencies, plus one held by Schedule while it registers them.
    std::atomic<int> pending{1};
    std::atomic<bool> done{false};

    std::mutex mutex;                                   ///< guards the fields below
    bool finished = false;
    std::vector<std::shared_ptr<JobState>> successors;  ///< released when this job ends
    std::exception_ptr error;                           ///< own, or inherited from a dependency

    /// Called by whoever drops `pending` to zero: spawns the task into the arena.
    void Launch();
    /// The task body: runs the job, then releases its successors.
    void Execute();
};

}  // namespace ef
