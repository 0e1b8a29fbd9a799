#include "engine/jobs/JobSystem.h"

#include <algorithm>
#include <cassert>
#include <thread>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include "engine/jobs/JobState.h"

namespace ef {

namespace {
// Finished jobs are let go in bulk once this many are held.
constexpr size_t PruneThreshold = 64;
}  // namespace

class JobSystem::Impl {
public:
    explicit Impl(int threadCount)
        : arena(threadCount > 0 ? threadCount : tbb::task_arena::automatic), owner(std::this_thread::get_id()) {
        arena.initialize();
    }

    tbb::task_arena arena;
    std::thread::id owner;
    std::mutex registryMutex;
    /// Every job not yet reaped. Holding them here, and dropping them only after a wait
    /// on their group, means a job's task never outlives the group it belongs to.
    std::vector<std::shared_ptr<JobState>> registry;
    /// Reaped states nobody holds any more, ready for new jobs (guarded by the mutex).
    std::vector<std::shared_ptr<JobState>> spare;
    /// The owner's list of jobs being reaped, kept for its memory; `reaping` while it is
    /// in use (a wait may run jobs that schedule more, coming back here).
    std::vector<std::shared_ptr<JobState>> reaped;
    bool reaping = false;

    std::shared_ptr<JobState> Acquire() {
        {
            std::lock_guard lock(registryMutex);
            if (!spare.empty()) {
                std::shared_ptr<JobState> state = std::move(spare.back());
                spare.pop_back();
                return state;
            }
        }
        return std::make_shared<JobState>();
    }

    void Register(const std::shared_ptr<JobState>& state) {
        {
            std::lock_guard lock(registryMutex);
            registry.push_back(state);
            if (registry.size() < PruneThreshold || std::this_thread::get_id() != owner || reaping) return;
            reaping = true;
            auto firstDone = std::partition(registry.begin(), registry.end(), [](const auto& job) {
                return !job->done.load(std::memory_order_acquire);
            });
            reaped.assign(std::make_move_iterator(firstDone), std::make_move_iterator(registry.end()));
            registry.erase(firstDone, registry.end());
        }
        // Outside the lock: a wait may run other jobs, which may schedule more.
        for (const auto& job : reaped) arena.execute([&] { job->group.wait(); });
        std::lock_guard lock(registryMutex);
        for (auto& job : reaped) {
            if (job.use_count() != 1) continue;  // a handle still names it
            job->Reset();
            spare.push_back(std::move(job));
        }
        reaped.clear();
        reaping = false;
    }
};

JobSystem::JobSystem(const JobSystemSettings& settings) : _impl(std::make_unique<Impl>(settings.threadCount)) {}

JobSystem::~JobSystem() { CompleteAll(); }

int JobSystem::ThreadCount() const { return _impl->arena.max_concurrency(); }

JobHandle JobSystem::Schedule(std::function<void()> job, JobDependencies dependsOn) {
    std::shared_ptr<JobState> state = _impl->Acquire();
    state->body = std::move(job);
    return Submit(std::move(state), dependsOn);
}

JobHandle JobSystem::Submit(std::shared_ptr<JobState> state, const JobDependencies& dependsOn) {
    state->arena = &_impl->arena;
    state->task = state->group.defer([raw = state.get()] { raw->Execute(); });

    for (const JobHandle& dependency : dependsOn.Handles()) {
        JobState* dep = dependency._state.get();
        if (!dep) continue;
        std::exception_ptr depError;
        {
            std::lock_guard lock(dep->mutex);
            if (dep->finished) {
                depError = dep->error;
            } else {
                state->pending.fetch_add(1, std::memory_order_relaxed);
                dep->successors.push_back(state);
            }
        }
        if (depError) {
            std::lock_guard lock(state->mutex);
            if (!state->error) state->error = depError;
        }
    }
    _impl->Register(state);
    if (state->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) state->Launch();
    return JobHandle(std::move(state));
}

JobHandle JobSystem::CombineDependencies(JobDependencies handles) { return Schedule([] {}, std::move(handles)); }

JobHandle JobSystem::ScheduleRange(int count, int batchSize, RangeJob fn, JobDependencies dependsOn) {
    std::shared_ptr<JobState> state = _impl->Acquire();
    state->range = std::move(fn);
    state->rangeCount = count;
    state->rangeBatch = batchSize;
    // Two pointers: small enough for std::function to hold without allocating.
    state->body = [this, raw = state.get()] { RunRange(raw->rangeCount, raw->rangeBatch, SliceRef(raw->range)); };
    return Submit(std::move(state), dependsOn);
}

void JobSystem::RunRange(int count, int batchSize, SliceRef fn) {
    if (count <= 0) return;
    // Four slices per thread by default: enough to balance uneven slices, few enough
    // that the per-slice cost stays small.
    const int batch = batchSize > 0 ? batchSize : std::max(1, count / (ThreadCount() * 4));
    const int slices = (count + batch - 1) / batch;
    _impl->arena.execute([&] {
        tbb::parallel_for(tbb::blocked_range<int>(0, slices, 1), [&](const tbb::blocked_range<int>& range) {
            for (int slice = range.begin(); slice != range.end(); ++slice) {
                const int begin = slice * batch;
                fn(begin, std::min(count, begin + batch));
            }
        });
    });
}

void JobSystem::Run(const std::function<void()>& fn) { _impl->arena.execute(fn); }

void JobSystem::CompleteAll() {
    assert(std::this_thread::get_id() == _impl->owner && "CompleteAll is for the thread that made the JobSystem");
    // Jobs may schedule jobs while we wait: go round until nothing is left.
    for (;;) {
        std::vector<std::shared_ptr<JobState>> jobs;
        {
            std::lock_guard lock(_impl->registryMutex);
            jobs.swap(_impl->registry);
        }
        if (jobs.empty()) return;
        for (const auto& job : jobs) _impl->arena.execute([&] { job->group.wait(); });
    }
}

}  // namespace ef
