#pragma once
// One subscriber of an Event: a target object and an operation on it.
//
// Two callbacks are "the same" when they name the same target and the same operation,
// whatever object holds them. A subscriber therefore builds a fresh callback when it
// unsubscribes and still removes its earlier subscription:
//
//   _level->LevelStarted().Subscribe({this, &Tutorial::OnLevelStarted});
//   ...
//   _level->LevelStarted().Unsubscribe({this, &Tutorial::OnLevelStarted});
//
// Forms and what identifies them:
//   {target, &Type::Method}  the target's most-derived address and the member pointer
//   Callback<...>::Bind<&Type::Method>(target)
//                            the same pair (interchangeable with the form above), with
//                            the call fixed at compile time: cheaper to raise, for
//                            events raised every step
//   {&FreeFunction}          the function's address
//   {target, lambda}         the target and the lambda's type (the captures are not
//                            compared: one lambda expression = one operation)
//   {lambda}                 the lambda's type alone
// When the target is an engine object (a component, a game object) the callback knows
// when it is destroyed: a destroyed target is never called and its entries are dropped
// the next time the list changes, so a subscriber that forgot to unsubscribe cannot be
// called after it is gone. Other targets must unsubscribe before they go.
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace game {

template <class... Args>
class Event;

template <class... Args>
class Callback {
public:
    Callback() = default;

    /// A member function of `target` (also one declared in a base of it).
    template <class T, class M>
        requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, T*, Args...>
    Callback(T* target, M method) {
        static_assert(sizeof(M) <= kBufferSize, "member pointer larger than the callback's buffer");
        BindTarget(target);
        std::memcpy(_buffer, &method, sizeof(M));
        _identitySize = sizeof(M);
        _operationType = TypeTag<M>();
        _invoke = [](const Callback& self, Args... args) {
            M m;
            std::memcpy(&m, self._buffer, sizeof(M));
            (static_cast<T*>(self._target)->*m)(args...);
        };
    }

    /// The same as {target, Method}, with the member fixed at compile time so a raise
    /// calls it directly. Interchangeable with the brace form: a callback made one way
    /// unsubscribes one made the other way.
    template <auto Method, class T>
        requires std::is_member_function_pointer_v<decltype(Method)>
    static Callback Bind(T* target) {
        Callback c(target, Method);
        c._invoke = [](const Callback& self, Args... args) { (static_cast<T*>(self._target)->*Method)(args...); };
        return c;
    }

    /// Any callable (a lambda, a functor, a function pointer) acting for `target`.
    template <class T, class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>>) && std::is_invocable_v<std::decay_t<F>&, Args...>
    Callback(T* target, F&& fn) {
        BindTarget(target);
        BindCallable(std::forward<F>(fn));
    }

    /// A callable with no target: a free function or a lambda.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Callback>) && std::is_invocable_v<std::decay_t<F>&, Args...>
    Callback(F&& fn) {
        BindCallable(std::forward<F>(fn));
    }

    bool IsEmpty() const { return _invoke == nullptr; }
    /// False once an engine object given as the target has been destroyed.
    bool IsAlive() const { return _invoke && _liveness->alive; }

    /// Same target and same operation.
    bool SameAs(const Callback& other) const {
        return _key == other._key && _operationType == other._operationType && _identitySize == other._identitySize &&
               std::memcmp(_buffer, other._buffer, _identitySize) == 0;
    }

    void operator()(Args... args) const {
        if (IsAlive()) _invoke(*this, args...);
    }

private:
    friend class Event<Args...>;

    /// For lists, which hold no empty callbacks: one test on the hot path.
    void CallIfAlive(Args... args) const {
        if (_liveness->alive) _invoke(*this, args...);
    }

    /// What targets that are not engine objects read as their liveness.
    static inline const ef::ObjectControl kImmortal{nullptr, true};

    static constexpr size_t kBufferSize = 2 * sizeof(void*);
    using Invoker = void (*)(const Callback&, Args...);

    template <class X>
    static const void* TypeTag() {
        static const char tag = 0;
        return &tag;
    }

    template <class T>
    void BindTarget(T* target) {
        _target = const_cast<void*>(static_cast<const void*>(target));
        // The most-derived address, so a callback built through a base pointer still
        // names the same object.
        if constexpr (std::is_polymorphic_v<T>) _key = target ? dynamic_cast<const void*>(target) : nullptr;
        else _key = target;
        if constexpr (std::is_base_of_v<ef::Object, std::remove_cv_t<T>>) {
            if (target) {
                _life = static_cast<const ef::Object*>(target)->Control();
                _liveness = _life.get();
            }
        }
    }

    template <class F>
    void BindCallable(F&& fn) {
        using D = std::decay_t<F>;
        _operationType = TypeTag<D>();
        if constexpr (sizeof(D) <= kBufferSize && std::is_trivially_copyable_v<D> &&
                      alignof(D) <= alignof(std::max_align_t)) {
            // Function pointers are told apart by address; a lambda type is one operation.
            if constexpr (std::is_pointer_v<D>) _identitySize = sizeof(D);
            ::new (static_cast<void*>(_buffer)) D(std::forward<F>(fn));
            _invoke = [](const Callback& self, Args... args) {
                (*std::launder(reinterpret_cast<D*>(const_cast<std::byte*>(self._buffer))))(args...);
            };
        } else {
            // Larger callables live on the heap, shared by copies of the list.
            _heap = std::make_shared<D>(std::forward<F>(fn));
            _invoke = [](const Callback& self, Args... args) { (*static_cast<D*>(self._heap.get()))(args...); };
        }
    }

    // Hot fields first: a raise reads only these.
    Invoker _invoke = nullptr;
    const ef::ObjectControl* _liveness = &kImmortal;  ///< _life's block, or kImmortal
    void* _target = nullptr;                          ///< what the member-function form calls through
    alignas(std::max_align_t) std::byte _buffer[kBufferSize] = {};
    const void* _key = nullptr;                       ///< the target's identity
    const void* _operationType = nullptr;
    size_t _identitySize = 0;                         ///< leading bytes of _buffer that identify the operation
    std::shared_ptr<ef::ObjectControl> _life;
    std::shared_ptr<void> _heap;
};

}  // namespace game
