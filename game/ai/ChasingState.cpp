/*
 * Runs a guard's chase: the legs follow the octopus, the gun is aggressive, and the state decides
 * when to give up. _nextState holds that decision and equals this while the chase goes on. Losing
 * sight starts a delay that ends in the calm state, while a hit on the target leads to the
 * aggressive one. ProcessingTick steers the legs, and attack events interrupt it with a short
 * stand.
 */
#include "game/ai/ChasingState.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/ai/AIAttackController.h"
#include "game/ai/AIMovementController.h"

namespace game {

EF_REGISTER_COMPONENT(ChasingState)

void ChasingState::Reflect(ef::TypeBuilder<ChasingState>& t) {
    t.Field("_movementController", &ChasingState::_movementController)
        .Field("_attackController", &ChasingState::_attackController)
        .Field("_minStopChasingDelay", &ChasingState::_minStopChasingDelay)
        .Field("_maxStopChasingDelay", &ChasingState::_maxStopChasingDelay)
        .Field("_chaseAfterShootCooldown", &ChasingState::_chaseAfterShootCooldown);
}

void ChasingState::Awake() { Subscribe(true); }
void ChasingState::OnDestroy() { Subscribe(false); }

void ChasingState::Subscribe(bool subscribe) {
    if (subscribe) {
        // Remembers the controller actually subscribed to, so unsubscribing reaches the same one
        // even if the field has changed since.
        _subscribedTo = _attackController.Get();
        if (!_subscribedTo) return;
        _subscribedTo->Attacking().Subscribe({this, &ChasingState::OnAttack});
        _subscribedTo->HitTarget.Subscribe({this, &ChasingState::ApplyHit});
    } else if (_subscribedTo) {
        _subscribedTo->Attacking().Unsubscribe({this, &ChasingState::OnAttack});
        _subscribedTo->HitTarget.Unsubscribe({this, &ChasingState::ApplyHit});
        _subscribedTo = nullptr;
    }
}

void ChasingState::EnterState(const TargetPositionInfo& info) {
    _targetPositionInfo = info;
    // Clears the decision of the previous chase, which GetNextState would otherwise return at
    // once.
    _nextState = this;
    if (AIAttackController* gun = _attackController.Get()) gun->EnableAggression(info);
}

// A decision, once made, stands even if the octopus is seen again. Until then sight cancels the
// delay, and a running delay is not restarted: with 3 s drawn and sight lost at 10 s, the chase
// ends at about 13 s.
AIState* ChasingState::GetNextState(bool targetVisibility) {
    if (_nextState != this) return _nextState;
    if (targetVisibility)
        _stoppingChase.Stop();
    else if (!_stoppingChase.IsProcessing())
        _stoppingChase.Start();
    return _nextState;
}

ef::Routine ChasingState::StoppingChase() {
    co_await ef::WaitForSeconds(ef::Random::Range(_minStopChasingDelay, _maxStopChasingDelay));
    _nextState = NextCalmState();
}

bool ChasingState::Standing() const { return ef::Time::TimeSinceStart() < _timeNextChase; }

void ChasingState::ProcessingTick(bool) {
    AIMovementController* legs = _movementController.Get();
    if (!legs || !_targetPositionInfo.Target()) return;
    const ef::Vector3 octopus = _targetPositionInfo.CurrentPosition();
    if (Standing())
        legs->RotateTo(octopus);
    else if (!legs->PathPending() &&
             (!legs->HasDestination() || glm::distance(octopus, _chaseDestination) > RepathDistance)) {
        _chaseDestination = octopus;
        legs->MoveTo(octopus, true);
    }
}

void ChasingState::OnAttack() {
    // A shot at 20 s with a cooldown of 1.5 s keeps the guard standing until 21.5 s.
    _timeNextChase = ef::Time::TimeSinceStart() + _chaseAfterShootCooldown;
    // The guard plants its feet to shoot: the path it was running stops here, and
    // ProcessingTick only turns it until the pause is over.
    if (AIMovementController* legs = _movementController.Get()) legs->ResetPath();
}

void ChasingState::ApplyHit() {
    _stoppingChase.Stop();
    _nextState = NextAggressiveState();
}

void ChasingState::ExitState() {
    if (AIMovementController* legs = _movementController.Get()) legs->ResetPath();
    // A delay left running could write the calm state into a later chase and cut it short.
    _stoppingChase.Stop();
    if (AIAttackController* gun = _attackController.Get()) gun->DisableAggression();
}

}  // namespace game
