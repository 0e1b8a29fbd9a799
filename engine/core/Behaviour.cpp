/*
 * Forwards a script's routines and delayed calls to the current Engine, which holds all their
 * state. Routines are owned through the component's control block, delayed calls through its
 * pointer and a method name. An Engine must therefore exist whenever a request is passed on.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace ef {

EF_REGISTER_COMPONENT(Behaviour)

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Routine not started: '" + GetGameObject()->GetName() + "' is inactive or its component disabled");
        return {};
    }
    return Engine::Current().Routines().Start(std::move(routine), Control());
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { Engine::Current().Routines().Stop(handle); }
void Behaviour::StopAllCoroutines() { Engine::Current().Routines().StopAllOwnedBy(Control().get()); }

// A repeat of 0 marks a one-shot: RunDelayedCalls cancels the entry as it runs it.
void Behaviour::Invoke(const std::string& method, float delay) { InvokeRepeating(method, delay, 0.0f); }

void Behaviour::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
    auto* fn = GetType().FindMethod(method);
    if (!fn) {
        Log::Error("Trying to Invoke method: " + GetType().name + "." + method + " couldn't be called.");
        return;
    }
    auto call = *fn;
    // The captured pointer is used only after RunDelayedCalls has found the owner's control block
    // still alive.
    Engine::Current().ScheduleCall(this, method, delay, repeatRate, [this, call] { call(*this); });
}

void Behaviour::CancelInvoke(const std::string& method) { Engine::Current().CancelCalls(this, &method); }
void Behaviour::CancelInvoke() { Engine::Current().CancelCalls(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& method) const { return Engine::Current().HasCalls(this, &method); }
bool Behaviour::IsInvoking() const { return Engine::Current().HasCalls(this, nullptr); }

}  // namespace ef
