#pragma once
// A handle to a scheduled job: wait for it, ask whether it ran, or pass it as a
// dependency of later jobs. Copies share the job.
#include <memory>
#include <span>

namespace ef {

class JobState;

class JobHandle {
public:
    /// An empty handle stands for a job that is already complete.
    JobHandle() = default;

    /// True once the job's body has returned (or thrown). Never blocks.
    bool IsCompleted() const;

    /// Blocks until the job and, through them, all its dependencies have run; the
    /// calling thread helps run jobs meanwhile, so this also works on a one-thread
    /// JobSystem. Rethrows the exception of the job, or of a dependency (a job whose
    /// dependency failed does not run and carries that dependency's exception).
    /// May be called from any thread, any number of times. Inside a job, declare a
    /// dependency instead of waiting.
    void Complete() const;

    bool IsValid() const { return _state != nullptr; }

private:
    friend class JobSystem;
    explicit JobHandle(std::shared_ptr<JobState> state) : _state(std::move(state)) {}
    std::shared_ptr<JobState> _state;
};

}  // namespace ef
