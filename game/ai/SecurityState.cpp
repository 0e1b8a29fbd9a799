/*
 * Keeps a guard at its post until a countdown ends or the target is seen. EnterState starts the
 * countdown and GetNextState reads it to choose the successor. In between, ProcessingTick walks or
 * turns the guard, and ExitState ends both the countdown and the path.
 */
#include "game/ai/SecurityState.h"

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "game/ai/AIMovementController.h"

namespace game {

EF_REGISTER_COMPONENT(SecurityState)

void SecurityState::Reflect(ef::TypeBuilder<SecurityState>& t) {
    t.Field("_aiMovementController", &SecurityState::_aiMovementController)
        .Field("_lookAroundCooldown", &SecurityState::_lookAroundCooldown)
        .Field("_securityPoint", &SecurityState::_securityPoint);
}

ef::Routine SecurityState::Countdown() { co_await ef::WaitForSeconds(_lookAroundCooldown.Value()); }

void SecurityState::EnterState(const TargetPositionInfo&) { _countdown.Start(); }

AIState* SecurityState::GetNextState(bool targetVisibility) {
    // Sight is tested first, so it wins even when the countdown has already run out.
    if (targetVisibility) return NextAggressiveState();
    return _countdown.IsProcessing() ? this : NextCalmState();
}

void SecurityState::ProcessingTick(bool) {
    AIMovementController* legs = _aiMovementController.Get();
    ef::Transform* post = _securityPoint.Get();
    if (!post) {
        // The flag limits the error to one log entry per component, although the check is repeated
        // on each tick.
        if (!_reportedNoPost)
            ef::Log::Error("SecurityState on '" + GetGameObject()->GetName() + "': _securityPoint is not set; the guard stands where it is");
        _reportedNoPost = true;
        return;
    }
    if (!legs) return;
    ef::Transform* self = GetTransform();
    const ef::Vector3 at = self->GetPosition();
    const ef::Vector3 postAt = post->GetPosition();
    if (glm::distance(at, postAt) >= PostReach) {
        legs->MoveTo(postAt, false);
        return;
    }
    const ef::Vector3 facing = post->Forward();
    // The point lies ahead of the post at the guard's own height, which keeps the turn level: a
    // post at (2, 0, 3) facing (0, 0, 1) and a guard at height 0.1 give (2, 0.1, 4).
    if (ef::Math::Angle(legs->GetTransform()->Forward(), facing) > FacingTolerance)
        legs->RotateTo({postAt.x + facing.x, at.y, postAt.z + facing.z});
}

void SecurityState::ExitState() {
    _countdown.Stop();
    if (AIMovementController* legs = _aiMovementController.Get()) legs->ResetPath();
}

}  // namespace game
