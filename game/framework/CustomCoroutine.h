#pragma once
// A restartable handle on one routine of a component, for 0 to 5 arguments:
//
//   class Guard : public ef::Behaviour {
//       ef::Routine Countdown(float seconds, AIState* next);
//       game::CustomCoroutine<float, AIState*> _countdown{this, &Guard::Countdown};
//       void Alarm() { _countdown.Start(2.0f, _chase); }   // restarts if running
//   };
//
// The factory (a member function of the owner or any callable returning ef::Routine)
// is called with Start's arguments on every Start. The run lives on the owner's
// routines: disabling or destroying the owner ends it silently.
#include <functional>
#include <type_traits>
#include <utility>

#include "game/framework/CustomCoroutineBase.h"

namespace game {

template <class... Args>
class CustomCoroutine final : public CustomCoroutineBase {
    static_assert(sizeof...(Args) <= 5, "CustomCoroutine takes at most five arguments");

public:
    using Factory = std::function<ef::Routine(Args...)>;

    CustomCoroutine(ef::Behaviour* owner, Factory routine) : CustomCoroutineBase(owner), _routine(std::move(routine)) {}

    /// With a member function of the owner as the factory.
    template <class T, class R>
        requires std::is_base_of_v<ef::Behaviour, T> && std::is_base_of_v<R, T>
    CustomCoroutine(T* owner, ef::Routine (R::*routine)(Args...))
        : CustomCoroutine(owner, [owner, routine](Args... args) { return (owner->*routine)(args...); }) {}

    /// Stops the running routine, if any (it never raises Finished), and starts anew
    /// with `args`. The routine runs at once up to its first wait.
    void Start(Args... args) {
        Stop();
        uint64_t run = NextRun();
        Launch(Run(run, args...), run);
    }

private:
    /// The nested routine runs to its end (its waits included) before Finished.
    ef::Routine Run(uint64_t run, Args... args) {
        co_await _routine(args...);
        Complete(run);
    }

    Factory _routine;
};

}  // namespace game
