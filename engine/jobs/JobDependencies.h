#pragma once
// The jobs a new job waits for, written as one handle, a braced list or a span.
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/jobs/JobHandle.h"

namespace ef {

class JobDependencies {
public:
    JobDependencies() = default;
    JobDependencies(const JobHandle& handle) : _handles{handle} {}
    JobDependencies(std::initializer_list<JobHandle> handles) : _handles(handles) {}
    JobDependencies(std::span<const JobHandle> handles) : _handles(handles.begin(), handles.end()) {}
    JobDependencies(const std::vector<JobHandle>& handles) : _handles(handles) {}

    std::span<const JobHandle> Handles() const { return _handles; }

private:
    std::vector<JobHandle> _handles;
};

}  // namespace ef
