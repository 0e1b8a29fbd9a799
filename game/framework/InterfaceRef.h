#pragma once
// A handle to an interface (IPoolElement, IPausebale, ...) that an engine object
// implements. Like ef::Ref it reads as empty once that object is destroyed, so lists of
// participants never call into a destroyed component. A target that is not an engine
// object is held as a plain pointer.
#include <memory>

#include "engine/core/Object.h"

namespace game {

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(I* target) : _ptr(target) {
        if (auto* object = dynamic_cast<ef::Object*>(target)) _life = object->Control();
    }

    I* Get() const { return (_life && !_life->alive) ? nullptr : _ptr; }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// The held pointer even when dead; only for comparisons.
    I* RawUnchecked() const { return _ptr; }

private:
    I* _ptr = nullptr;
    std::shared_ptr<ef::ObjectControl> _life;
};

}  // namespace game
