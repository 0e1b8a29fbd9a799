/*
 * Moves a body along a computed path instead of letting physics carry it. Jump checks its inputs
 * and takes the body out of the simulation; Flight then places it once per fixed step, calling a
 * virtual hook and then the matching event at the start, at each step and at the end. Nothing here
 * makes the body dynamic again: that is left to OnJumpEnd or a JumpEnd subscriber.
 */
#include "game/ai/BodyJump.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace game {

EF_REGISTER_COMPONENT(BodyJump)

void BodyJump::Reflect(ef::TypeBuilder<BodyJump>& t) {
    t.Field("Body", &BodyJump::Body)
        .Field("Speed", &BodyJump::Speed)
        .Field("Force", &BodyJump::Force)
        .Field("JumpCurve", &BodyJump::JumpCurve)
        .Field("CurveMultiplier", &BodyJump::CurveMultiplier)
        .Field("Bias", &BodyJump::Bias)
        .Field("_totalScriptableWay", &BodyJump::_totalScriptableWay);
}

// With five samples, p = 0.6 gives x = 2.4: sample 2 plus 0.4 of the step to sample 3. At p = 1
// the cap on i keeps i + 1 inside the vector.
float BodyJump::CurveAt(float p) const {
    p = std::clamp(p, 0.0f, 1.0f);
    if (JumpCurve.empty()) return 4.0f * p * (1.0f - p);
    if (JumpCurve.size() == 1) return JumpCurve.front();
    const float x = p * static_cast<float>(JumpCurve.size() - 1);
    const size_t i = std::min(static_cast<size_t>(x), JumpCurve.size() - 2);
    return JumpCurve[i] + (JumpCurve[i + 1] - JumpCurve[i]) * (x - static_cast<float>(i));
}

void BodyJump::Jump(ef::Transform* target) {
    const std::string where = "BodyJump on '" + GetGameObject()->GetName() + "': ";
    ef::Rigidbody* body = Body.Get();
    if (!body) {
        ef::Log::Error(where + "field Body is not set; the body does not fly");
        return;
    }
    if (!target) {
        ef::Log::Error(where + "Jump was given no target; the body does not fly");
        return;
    }
    body->SetKinematic(true);
    body->SetUseGravity(false);
    StartCoroutine(Flight(target));
}

// Drops the flight midway, so neither OnJumpEnd nor the JumpEnd event follows.
void BodyJump::Stop() { StopAllCoroutines(); }

ef::Vector3 BodyJump::TargetPoint() {
    if (ef::Transform* target = _target.Get()) {
        _lastTargetPoint = target->GetPosition();
    } else if (!_targetLostReported) {
        _targetLostReported = true;
        ef::Log::Warning("BodyJump on '" + GetGameObject()->GetName() +
                         "': the target was destroyed in flight; the body flies on to where it was");
    }
    return _lastTargetPoint;
}

ef::Routine BodyJump::Flight(ef::Transform* target) {
    _target = target;
    _lastTargetPoint = target->GetPosition();
    _targetLostReported = false;
    ef::Rigidbody* body = Body.Get();
    const ef::Vector3 start = body->GetTransform()->GetPosition();
    const float distance = glm::distance(start, _lastTargetPoint);
    // A target at the body's own position is reached at once.
    const float duration = std::max(distance / std::max(Speed, 0.001f), 0.001f);
    float p = 0;
    OnStartJump();
    _jumpStart.Invoke();
    // 6 m at 12 m/s lasts 0.5 s; with a 0.02 s step p grows by 0.04, so a limit of 0.9 is passed
    // at 0.92, after 23 steps.
    while (p <= _totalScriptableWay) {
        if (!Body) co_return;
        p += ef::Time::FixedDeltaTime() / duration;
        body->SetVelocity(ef::Vector3(0.0f));
        body->SetAngularVelocity(ef::Vector3(0.0f));
        const float c = std::clamp(p, 0.0f, 1.0f);
        // The height is part of the aim, so c scales it too: halfway through the default parabola,
        // 1 * 1.5 m lifts the body by 0.75 m.
        const ef::Vector3 aim = TargetPoint() + Bias + ef::Vector3(0, CurveAt(p) * CurveMultiplier, 0);
        body->SetPosition(start + (aim - start) * c);
        OnJumpStep();
        _jumpStep.Invoke();
        co_await ef::WaitForFixedUpdate{};
    }
    OnJumpEnd(_target.Get());
    _jumpEnd.Invoke();
}

}  // namespace game
