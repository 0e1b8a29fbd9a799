#include "game/framework/CustomCoroutineBase.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

CustomCoroutineBase::~CustomCoroutineBase() {
    // The wrapper refers to this handle; it must not outlive it.
    if (_coroutine.IsRunning() && ef::Engine::HasCurrent()) ef::Engine::Current().Routines().Stop(_coroutine);
}

void CustomCoroutineBase::Stop() {
    NextRun();
    if (_coroutine.IsRunning()) ef::Engine::Current().Routines().Stop(_coroutine);
    _coroutine = {};
}

void CustomCoroutineBase::Launch(ef::Routine wrapper, uint64_t run) {
    ef::Behaviour* owner = _owner.Get();
    if (!owner) {
        ef::Log::Warning("CustomCoroutine not started: its owner has been destroyed");
        return;
    }
    ef::RoutineHandle handle = owner->StartCoroutine(std::move(wrapper));
    if (run == _runs) {
        // A routine without waits has already completed inside StartCoroutine.
        if (handle.IsRunning()) _coroutine = handle;
    } else if (handle.IsRunning()) {
        // The run restarted this handle from its first step: it is no longer current.
        ef::Engine::Current().Routines().Stop(handle);
    }
}

void CustomCoroutineBase::Complete(uint64_t run) {
    if (run != _runs) return;
    _coroutine = {};
    _finished.Invoke();
}

}  // namespace game
