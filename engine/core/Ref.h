#pragma once
// Handles to engine objects. A Ref shares a small control block with its target; when
// the target is destroyed the block is marked dead and every Ref to it reads as empty,
// so a routine resumed a frame later or a field set in a scene can never dangle.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace ef {

class Object;

struct RoutineState;

/// Shared between an object and every handle to it.
struct ObjectControl {
    Object* object = nullptr;
    bool alive = true;
    /// The running routines this object owns, linked through their states by the routine
    /// scheduler, so that stopping them when the owner is disabled or dies costs no search.
    RoutineState* routines = nullptr;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// From a live object (T must be complete here).
    Ref(T* target);
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _control(other.Control()), _ptr(other.RawUnchecked()) {}

    /// The target, or nullptr once it has been destroyed.
    T* Get() const { return (_control && _control->alive) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    /// The held pointer even when dead; only for bookkeeping (maps, remapping).
    T* RawUnchecked() const { return _ptr; }
    const std::shared_ptr<ObjectControl>& Control() const { return _control; }
    void Reset() { _control.reset(); _ptr = nullptr; }

private:
    std::shared_ptr<ObjectControl> _control;
    T* _ptr = nullptr;
};

/// A checked downcast of a handle (empty when the target is not a U).
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace ef
