#pragma once
// A guard's legs. The states and the gun ask it to walk or run to a point, to turn toward
// one, or to stop. Path finding is the navigation agent's, but the agent never moves the
// node: a routine paced by the physics step follows the agent's simulated position with
// critically damped smoothing, turns the body toward the destination at _aimSpeed, and
// feeds the animator's walk/run blend ("Velocity"). Pacing by the physics step keeps the
// motion and the turn rate independent of the frame rate.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/CustomCoroutine.h"

namespace ef {
class Animator;
class NavMeshAgent;
}  // namespace ef

namespace game {

class MoveAndAnimSpeedRatio;

class AIMovementController : public ef::Behaviour {
    EF_COMPONENT(AIMovementController, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<AIMovementController>& t);

    static constexpr const char* ANIMATOR_VELOCITY_NAME = "Velocity";
    /// Below this angle (degrees) between the body and the goal direction, turning stops.
    static constexpr float TurnTolerance = 2.0f;
    /// The least time (seconds) a movement routine runs, so the smoothing can settle.
    static constexpr float NecessaryDuration = 2.0f;
    /// Smooth time (seconds) of the body following the agent.
    static constexpr float FollowSmoothTime = 0.1f;

    /// Run (chase mode: chasing speed and stopping distance) or walk (patrolling speed,
    /// the agent's own stopping distance) to `destination`; restarts the movement routine.
    /// A running turn goes on.
    void MoveTo(ef::Vector3 destination, bool chaseMode);
    /// Turns the body toward `destination` at _aimSpeed; restarts the turn routine.
    void RotateTo(ef::Vector3 destination);
    /// Stops both routines and the walk animation, and drops the path if the agent still
    /// exists and stands on the mesh.
    void ResetPath();
    void SetPositionInstantly(ef::Vector3 position);
    bool HasDestination() const;
    float GetRemainingDistance() const;
    void SetChasingStoppingDistance();
    void SetDefaultStoppingDistance();

    // Read from the agent at the moment of the call (zero / false without one).
    ef::Vector3 Velocity() const;
    float MaxSpeed() const;
    float StoppingDistance() const;
    bool HasPath() const;
    bool PathPending() const;
    bool IsStopped() const;
    void SetIsStopped(bool stopped);

    bool IsMoving() const { return _moving.IsProcessing(); }
    bool IsRotating() const { return _rotate.IsProcessing(); }

    void Awake() override;
    /// Reports a guard placed off the navigation mesh.
    void Start() override;

    // Tunables, set in the scene.
    ef::Ref<ef::NavMeshAgent> _navAgent;
    ef::Ref<ef::Animator> _animator;
    ef::Ref<MoveAndAnimSpeedRatio> _speedRatio;
    float _patrollingSpeed = 2.5f;          ///< metres per second when walking
    float _chasingSpeed = 5.0f;             ///< metres per second when running
    float _chasingStoppingDistance = 1.2f;  ///< metres, when running
    float _aimSpeed = 0;                    ///< degrees per second the body turns

private:
    ef::Routine Moving();
    ef::Routine Rotating();
    /// One physics step of turning toward `direction` (flat); false once within tolerance.
    bool TurnToward(ef::Vector3 direction);
    void SetVelocityParameter(float speed);
    ef::Vector3 FlatDirectionTo(ef::Vector3 point) const;
    std::string Where() const;

    float _defaultStoppingDistance = 0;  ///< the agent's own, read at creation
    ef::Vector3 _velocity{0.0f};         ///< smoothing state, kept between moves
    ef::Vector3 _rotateToPoint{0.0f};
    CustomCoroutine<> _moving{this, &AIMovementController::Moving};
    CustomCoroutine<> _rotate{this, &AIMovementController::Rotating};
};

}  // namespace game
