#pragma once
// Jobs on oneTBB: one-off jobs with dependencies, parallel-for over an index range, and
// a thread count that can be 1 so that everything runs on the waiting thread.
//
// Threads: a JobSystem is created and destroyed on one thread, its owner (the main
// thread). Schedule and the ParallelFor calls may be made from any thread, jobs
// included. A job's body runs on a worker, or on a thread that waits (Complete,
// ParallelFor): with threadCount 1 jobs run only while the owner waits for them.
// Jobs run in any order their dependencies allow; bodies that touch shared data must
// keep to their own slices of it.
//
// Memory: the state behind a job is reused once the job is done and its handles are gone,
// so a steady stream of jobs (the same few each frame) allocates nothing once warm, as
// long as their functions are small (a pointer or two: kept in place by std::function).
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/jobs/JobDependencies.h"
#include "engine/jobs/JobHandle.h"

namespace ef {

class JobState;

struct JobSystemSettings {
    /// Threads that run jobs, the waiting thread included. 0: one per core.
    int threadCount = 0;
};

class JobSystem {
public:
    /// fn(begin, end) over a half-open slice [begin, end) of the index range.
    using RangeJob = std::function<void(int begin, int end)>;

    explicit JobSystem(const JobSystemSettings& settings = {});
    /// Waits for every job still scheduled.
    ~JobSystem();
    JobSystem(const JobSystem&) = delete;
    JobSystem& operator=(const JobSystem&) = delete;

    int ThreadCount() const;

    /// Runs `job` once every job in `dependsOn` has run, on some thread of the system.
    /// The handle may be dropped: the job still runs, and the destructor waits for it.
    JobHandle Schedule(std::function<void()> job, JobDependencies dependsOn = {});

    /// A handle that completes when all of `handles` have; it carries the first failure.
    JobHandle CombineDependencies(JobDependencies handles);

    /// Parallel-for over [0, count) in slices of `batchSize` indices (≤ 0: the system
    /// picks). `fn` is either fn(int begin, int end) for a slice or fn(int index).
    /// Different slices run concurrently; one slice runs on one thread.
    template <class Fn>
    JobHandle ScheduleParallelFor(int count, int batchSize, Fn fn, JobDependencies dependsOn = {}) {
        return ScheduleRange(count, batchSize, ToRangeJob(std::move(fn)), std::move(dependsOn));
    }

    /// The same, run now: returns when every index is done. An exception thrown by `fn`
    /// cancels the slices not yet started and is rethrown here.
    template <class Fn>
    void ParallelFor(int count, int batchSize, Fn&& fn) {
        auto slice = [&fn](int begin, int end) {
            if constexpr (std::is_invocable_v<Fn&, int, int>) {
                fn(begin, end);
            } else {
                static_assert(std::is_invocable_v<Fn&, int>, "ParallelFor takes fn(begin, end) or fn(index)");
                for (int i = begin; i < end; ++i) fn(i);
            }
        };
        RunRange(count, batchSize, SliceRef(slice));
    }

    /// Runs `fn` on the calling thread inside the system's thread pool, so that any
    /// parallel algorithm it starts uses this system's threads (and only them).
    void Run(const std::function<void()>& fn);

    /// Waits for every job scheduled so far, and for the jobs they schedule. Failures
    /// are not rethrown here: each is reported by Complete() on its own handle.
    /// Owner thread only.
    void CompleteAll();

private:
    template <class Fn>
    static RangeJob ToRangeJob(Fn&& fn) {
        if constexpr (std::is_invocable_v<Fn&, int, int>) {
            return RangeJob(std::forward<Fn>(fn));
        } else {
            static_assert(std::is_invocable_v<Fn&, int>, "ParallelFor takes fn(begin, end) or fn(index)");
            return [f = std::forward<Fn>(fn)](int begin, int end) mutable {
                for (int i = begin; i < end; ++i) f(i);
            };
        }
    }
    /// A slice function called through a pointer, not owned: the immediate parallel-for
    /// runs the caller's function in place, without copying it anywhere.
    class SliceRef {
    public:
        template <class F>
        explicit SliceRef(F& fn)
            : _fn(&fn), _call([](void* f, int begin, int end) { (*static_cast<F*>(f))(begin, end); }) {}
        void operator()(int begin, int end) const { _call(_fn, begin, end); }

    private:
        void* _fn;
        void (*_call)(void*, int, int);
    };

    JobHandle ScheduleRange(int count, int batchSize, RangeJob fn, JobDependencies dependsOn);
    void RunRange(int count, int batchSize, SliceRef fn);
    /// Registers a prepared job behind its dependencies and launches it once they are done.
    JobHandle Submit(std::shared_ptr<JobState> state, const JobDependencies& dependsOn);

    class Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace ef
