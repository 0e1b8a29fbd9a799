#pragma once
// Alarm: the guard runs after the octopus while its gun fires on its own whenever it
// can. After each shot it stands and turns to face the octopus for a while before
// running on. Out of sight for a random 1 to 2.5 s in one stretch, it settles to the
// calm successor; any frame with the octopus in sight restarts that wait.
#include "engine/core/Ref.h"
#include "game/ai/AIState.h"
#include "game/framework/CustomCoroutine.h"

namespace game {

class AIAttackController;
class AIMovementController;

class ChasingState : public AIState {
    EF_COMPONENT(ChasingState, AIState)
public:
    static void Reflect(ef::TypeBuilder<ChasingState>& t);

    AIState* GetNextState(bool targetVisibility) override;
    void EnterState(const TargetPositionInfo& info) override;
    void ExitState() override;
    void ProcessingTick(bool) override;

    void Awake() override;
    void OnDestroy() override;

    /// The chase asks for a new path once the octopus is this far (metres) from the end
    /// of the current one. A request every frame would keep the path pending, and with
    /// it the gun's path-length test, for ever.
    static constexpr float RepathDistance = 0.4f;

    /// Whether the guard stands after a shot now.
    bool Standing() const;

    // Tunables.
    ef::Ref<AIMovementController> _movementController;
    ef::Ref<AIAttackController> _attackController;
    float _minStopChasingDelay = 1;
    float _maxStopChasingDelay = 2.5f;
    float _chaseAfterShootCooldown = 2.5f;  ///< seconds standing after each shot

private:
    void OnAttack();
    void ApplyHit();
    void Subscribe(bool subscribe);
    ef::Routine StoppingChase();

    double _timeNextChase = 0;  ///< not reset on entry: a quick return still stands
    AIState* _nextState = this;
    ef::Vector3 _chaseDestination{0.0f};
    CustomCoroutine<> _stoppingChase{this, &ChasingState::StoppingChase};
    AIAttackController* _subscribedTo = nullptr;
};

}  // namespace game
