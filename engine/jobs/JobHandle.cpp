#include "engine/jobs/JobHandle.h"

#include "engine/jobs/JobState.h"

namespace ef {

bool JobHandle::IsCompleted() const { return !_state || _state->done.load(std::memory_order_acquire); }

void JobHandle::Complete() const {
    if (!_state) return;
    // The group's wait also covers a task still deferred behind its dependencies, and
    // returns only after the task object is gone, so the state is safe to drop then.
    _state->arena->execute([this] { _state->group.wait(); });
    std::exception_ptr error;
    {
        std::lock_guard lock(_state->mutex);
        error = _state->error;
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace ef
