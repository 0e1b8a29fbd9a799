#pragma once
// Looking around: the head (and its vision cone) turns to one side, across to the other
// and back, with a pause after each turn, then the calm successor; sighting the octopus
// ends it at once for the aggressive successor and returns the head to rest.
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/ai/AIState.h"
#include "game/ai/FirstLookDirection.h"
#include "game/framework/CustomCoroutine.h"

namespace game {

class PatrollingState;
class IFieldOfViewRotator;

class LookingAroundState : public AIState {
    EF_COMPONENT(LookingAroundState, AIState)
public:
    static void Reflect(ef::TypeBuilder<LookingAroundState>& t);

    AIState* GetNextState(bool targetVisibility) override;
    void EnterState(const TargetPositionInfo& info) override;
    void ExitState() override;
    void ProcessingTick(bool targetIsVisible) override {}

    bool IsLookingAround() const { return _lookingAround.IsProcessing(); }

    /// Names a component implementing IFieldOfViewRotator (the guard's cone rotator).
    ef::Ref<ef::Component> _FOVRotator;
    ef::Ease _rotationSpeedCurve = ef::Ease::InOutSine;
    float _rotationAngle = 80;                ///< degrees to each side
    float _rotationDurationPerDegree = 0.015f;  ///< seconds per degree turned
    float _delayBetweenRotations = 0.2f;      ///< seconds after each turn
    FirstLookDirection _firstLookDirection = FirstLookDirection::Forward;
    ef::Ref<PatrollingState> _patrollingState;

private:
    ef::Routine LookingAround();
    IFieldOfViewRotator* Rotator() const;

    CustomCoroutine<> _lookingAround{this, &LookingAroundState::LookingAround};
};

}  // namespace game
