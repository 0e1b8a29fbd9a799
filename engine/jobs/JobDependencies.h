#pragma once
// The jobs a new job waits for, written as one handle, a braced list or a span. A few
// handles are held in place, so passing one or two dependencies allocates nothing.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/jobs/JobHandle.h"

namespace ef {

class JobDependencies {
public:
    JobDependencies() = default;
    JobDependencies(const JobHandle& handle) { Assign(std::span<const JobHandle>(&handle, 1)); }
    JobDependencies(std::initializer_list<JobHandle> handles) { Assign(std::span<const JobHandle>(handles.begin(), handles.size())); }
    JobDependencies(std::span<const JobHandle> handles) { Assign(handles); }
    JobDependencies(const std::vector<JobHandle>& handles) { Assign(handles); }

    std::span<const JobHandle> Handles() const {
        if (!_more.empty()) return _more;
        return std::span<const JobHandle>(_inPlace.data(), _count);
    }

private:
    static constexpr size_t InPlace = 4;

    void Assign(std::span<const JobHandle> handles) {
        if (handles.size() <= InPlace) {
            std::copy(handles.begin(), handles.end(), _inPlace.begin());
            _count = handles.size();
        } else {
            _more.assign(handles.begin(), handles.end());
        }
    }

    std::array<JobHandle, InPlace> _inPlace;
    size_t _count = 0;
    std::vector<JobHandle> _more;
};

}  // namespace ef
