#include "engine/jobs/JobState.h"

namespace ef {

void JobState::Launch() {
    arena->execute([this] { group.run(std::move(task)); });
}

void JobState::Execute() {
    std::exception_ptr inherited;
    {
        std::lock_guard lock(mutex);
        inherited = error;
    }
    if (!inherited) {
        try {
            body();
        } catch (...) {
            std::lock_guard lock(mutex);
            error = std::current_exception();
        }
    }
    // Let go of whatever the job captured as soon as it is done.
    body = nullptr;
    range = nullptr;

    std::vector<std::shared_ptr<JobState>> next;
    std::exception_ptr failure;
    {
        std::lock_guard lock(mutex);
        finished = true;
        next.swap(successors);
        failure = error;
    }
    done.store(true, std::memory_order_release);
    for (const auto& successor : next) {
        if (failure) {
            std::lock_guard lock(successor->mutex);
            if (!successor->error) successor->error = failure;
        }
        if (successor->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) successor->Launch();
    }
    // Give the list's memory back for the state's next job; nobody adds successors to a
    // finished job.
    next.clear();
    std::lock_guard lock(mutex);
    successors.swap(next);
}

void JobState::Reset() {
    body = nullptr;
    range = nullptr;
    rangeCount = rangeBatch = 0;
    pending.store(1, std::memory_order_relaxed);
    done.store(false, std::memory_order_relaxed);
    std::lock_guard lock(mutex);
    finished = false;
    successors.clear();
    error = nullptr;
}

}  // namespace ef
