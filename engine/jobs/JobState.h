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
    /// A parallel-for job keeps its slice function here and runs it over [0, rangeCount).
    std::function<void(int, int)> range;
    int rangeCount = 0;
    int rangeBatch = 0;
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

    /// Makes a finished state fit for a new job (the job system reuses them, so that a
    /// steady stream of jobs allocates nothing). Only when nobody else holds it.
    void Reset();
    /// Called by whoever drops `pending` to zero: spawns the task into the arena.
    void Launch();
    /// The task body: runs the job, then releases its successors.
    void Execute();
};

}  // namespace ef
