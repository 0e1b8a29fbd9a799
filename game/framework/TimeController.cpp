/*
 * Controls the global time scale and tells registered listeners about pauses. Two coroutines may
 * change the scale over time: one eases it toward a target, the other waits and then starts an
 * easing back. A pause, a resume, a directly set scale or a new easing first stops both, so the
 * latest request wins.
 */
#include "game/framework/TimeController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"

namespace game {

EF_REGISTER_COMPONENT(TimeController)

namespace {
ef::Ref<TimeController> g_timeController;
}

TimeController* TimeController::Instance() { return g_timeController.Get(); }

void TimeController::Awake() {
    g_timeController = this;
    ef::Time::SetTimeScale(_defaultTimeScale);
    ef::Time::SetFixedDeltaTime(_fixedUpdateTime);
    _pausebales.clear();
    for (IPausebale* p : ef::Engine::Current().FindObjectsOfType<IPausebale>()) _pausebales.emplace_back(p);
    // Comes after the scale and fixed step are set, so a listener's Init already finds the default
    // timing in force.
    ForEachPausebale([this](IPausebale& p) { p.Init(this); });
}

void TimeController::OnDestroy() { StopTimeRoutines(); }

void TimeController::StopTimeRoutines() {
    StopCoroutine(_easing);
    StopCoroutine(_timer);
    _easing = {};
    _timer = {};
}

void TimeController::SetPauseOn() {
    StopTimeRoutines();
    ef::Time::SetTimeScale(0);
    CallPauseOn();
    _onPauseOn.Invoke();
}

void TimeController::SetPauseOff() {
    StopTimeRoutines();
    // Resumes at the default scale, not at the one in force before the pause.
    ef::Time::SetTimeScale(_defaultTimeScale);
    CallPauseOff();
    _onPauseOff.Invoke();
}

void TimeController::SetTime(float timeScle) {
    StopTimeRoutines();
    ef::Time::SetTimeScale(timeScle);
}

void TimeController::SetDefault() { SetTime(_defaultTimeScale); }

void TimeController::DOMove(float targetTime, float maxDelta) {
    StopTimeRoutines();
    _easing = StartCoroutine(Easing(targetTime, maxDelta));
}

void TimeController::DOMoveAndBack(float targetTime, float maxDelta, float backTarget, float duration) {
    // Must precede the timer's start, because DOMove stops both routines and would cancel it.
    DOMove(targetTime, maxDelta);
    _timer = StartCoroutine(BackTimer(backTarget, duration));
}

void TimeController::SetFixedTimeStep(float time) { ef::Time::SetFixedDeltaTime(time); }

ef::Routine TimeController::Easing(float targetTime, float maxDelta) {
    // The exact comparison relies on MoveTowards landing on the target itself instead of stepping
    // past it.
    while (ef::Time::TimeScale() != targetTime) {
        float scale = ef::Math::MoveTowards(ef::Time::TimeScale(), targetTime, maxDelta * ef::Time::DeltaTime());
        ef::Time::SetTimeScale(scale);
        // The fixed step shrinks with the scale: a base of 0.02 at scale 0.5 gives 0.01, before
        // the clamp.
        ef::Time::SetFixedDeltaTime(std::clamp(scale * _fixedUpdateTime, kMinFixedStep, kMaxFixedStep));
        co_await ef::WaitForEndOfFrame();
    }
}

ef::Routine TimeController::BackTimer(float backTarget, float duration) {
    // Measured in real time because game time is itself being scaled: at scale 0.1, one game
    // second would last ten real ones.
    co_await ef::WaitForSecondsRealtime(duration);
    // This also stops the timer running it, so it has to be the last step. At a rate of 100, a
    // frame delta of 0.01 allows a change of 1.
    DOMove(backTarget, 100);
}

void TimeController::CallPauseOn() {
    ForEachPausebale([](IPausebale& p) { p.OnPauseOn(); });
}

void TimeController::CallPauseOff() {
    ForEachPausebale([](IPausebale& p) { p.OnPauseOff(); });
}

void TimeController::Add(IPausebale* pausebale) {
    if (pausebale) _pausebales.emplace_back(pausebale);
}

// Drops the first match only: Add accepts duplicates, so a listener added twice needs two
// removals. An unlisted pointer changes nothing.
void TimeController::Remove(IPausebale* pausebale) {
    auto it = std::find_if(_pausebales.begin(), _pausebales.end(),
                           [pausebale](const InterfaceRef<IPausebale>& p) { return p.RawUnchecked() == pausebale; });
    if (it != _pausebales.end()) _pausebales.erase(it);
}

}  // namespace game
