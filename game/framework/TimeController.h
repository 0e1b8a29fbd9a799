#pragma once
// Owns the game's time scale and physics step length: pauses and resumes (time scale 0
// and back), tells the pause participants, and sets, eases or briefly changes the time
// scale. One per level scene.
//
// "Its own time routines" below are the easing of DOMove and the timer of
// DOMoveAndBack; every operation that sets the time scale stops them first.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "game/framework/Event.h"
#include "game/framework/IPausebale.h"
#include "game/framework/IPausebleCore.h"
#include "game/framework/InterfaceRef.h"

namespace game {

class TimeController : public ef::Behaviour, public IPausebleCore {
    EF_COMPONENT(TimeController, ef::Behaviour)
public:
    using PauseHandler = Event<>;

    static void Reflect(ef::TypeBuilder<TimeController>& t) {
        t.Field("_fixedUpdateTime", &TimeController::_fixedUpdateTime)
            .Field("_defaultTimeScale", &TimeController::_defaultTimeScale)
            .Method("SetPauseOn", &TimeController::SetPauseOn)
            .Method("SetPauseOff", &TimeController::SetPauseOff)
            .Method("SetDefault", &TimeController::SetDefault);
    }

    /// Set at creation; null while the scene has none.
    static TimeController* Instance();

    /// Becomes Instance, applies the default time scale and `_fixedUpdateTime`, and takes
    /// every active IPausebale component of the scene as a participant (Init on each).
    void Awake() override;
    void OnDestroy() override;

    PauseHandler::Access& OnPauseOn() { return _onPauseOn; }
    PauseHandler::Access& OnPauseOff() { return _onPauseOff; }

    /// Time scale 0, participants' OnPauseOn, then the OnPauseOn event. Pausing twice
    /// notifies twice.
    void SetPauseOn();
    /// Default time scale, participants' OnPauseOff, then the OnPauseOff event.
    void SetPauseOff();
    void SetTime(float timeScle);
    void SetDefault();
    /// Eases the time scale toward `targetTime`: now, and then at the end of every frame,
    /// by at most `maxDelta` × the frame's scaled length, setting the physics step to
    /// clamp(time scale × `_fixedUpdateTime`, 0.001, 0.04) each time. It ends when the
    /// time scale equals the target; since the step shrinks with the time scale, easing
    /// toward 0 with `maxDelta` × frame length below 1 never gets there.
    void DOMove(float targetTime, float maxDelta);
    /// DOMove(targetTime, maxDelta) and, `duration` seconds of real time later,
    /// DOMove(backTarget, 100).
    void DOMoveAndBack(float targetTime, float maxDelta, float backTarget, float duration);
    /// Physics step length in seconds; the time scale is unchanged.
    void SetFixedTimeStep(float time);

    void CallPauseOn() override;
    void CallPauseOff() override;
    void Add(IPausebale* pausebale) override;
    void Remove(IPausebale* pausebale) override;

    float DefaultTimeScale() const { return _defaultTimeScale; }

    static constexpr float kMinFixedStep = 0.001f;
    static constexpr float kMaxFixedStep = 0.04f;

private:
    void StopTimeRoutines();
    /// Calls `call` on every live participant, walking a copy: a call may add or remove
    /// participants.
    template <class Call>
    void ForEachPausebale(Call call) {
        auto participants = _pausebales;
        for (auto& p : participants)
            if (IPausebale* participant = p.Get()) call(*participant);
    }
    ef::Routine Easing(float targetTime, float maxDelta);
    ef::Routine BackTimer(float backTarget, float duration);

    float _fixedUpdateTime = 0.02f;   ///< seconds, physics step at time scale 1
    float _defaultTimeScale = 1.0f;
    std::vector<InterfaceRef<IPausebale>> _pausebales;
    PauseHandler _onPauseOn;
    PauseHandler _onPauseOff;
    ef::RoutineHandle _easing;
    ef::RoutineHandle _timer;
};

}  // namespace game
