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
    body = nullptr;  // let go of whatever the job captured as soon as it is done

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
}

}  // namespace ef
