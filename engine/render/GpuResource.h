#pragma once
// The GPU-side copy of a texture or mesh, owned by the CPU-side object and made by the
// backend that first draws it. A backend recognises its own copies by `owner`; another
// backend (or a new GL context) simply builds a fresh one.
#include <memory>

namespace ef {

class GpuResource {
public:
    virtual ~GpuResource() = default;
};

struct GpuSlot {
    std::unique_ptr<GpuResource> resource;
    const void* owner = nullptr;  ///< the backend that made `resource`

    template <class T>
    T* As(const void* backend) const {
        return owner == backend ? static_cast<T*>(resource.get()) : nullptr;
    }
    void Reset(const void* backend, std::unique_ptr<GpuResource> r) {
        resource = std::move(r);
        owner = backend;
    }
};

}  // namespace ef
