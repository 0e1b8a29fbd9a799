#pragma once
// The base of game scripts: a component that can run routines and delayed calls.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace ef {

class Behaviour : public Component {
    EF_COMPONENT(Behaviour, Component)
public:
    /// Runs at once up to the routine's first wait; stops when this component is
    /// disabled or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    /// Calls the reflected operation `method` after `delay` seconds of scaled time. The
    /// call is dropped if this component is destroyed first (not when it is disabled).
    void Invoke(const std::string& method, float delay);
    /// The same with a repeat every `repeatRate` seconds until cancelled.
    void InvokeRepeating(const std::string& method, float delay, float repeatRate);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;
    bool IsInvoking() const;
};

}  // namespace ef
