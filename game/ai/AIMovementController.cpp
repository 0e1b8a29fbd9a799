/*
 * Walks and turns a guard by letting the navigation agent simulate the path while two routines
 * move the visible body. MoveTo configures the agent and starts Moving, which trails the agent's
 * position, turns the body and feeds the animator on each physics step. RotateTo starts Rotating,
 * which only turns. Both share TurnToward, and ResetPath halts them together. The agent is fetched
 * anew through its reference at each use, and most calls do nothing or return zero or false when
 * it is absent.
 */
#include "game/ai/AIMovementController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/framework/MoveAndAnimSpeedRatio.h"

namespace game {

EF_REGISTER_COMPONENT(AIMovementController)

void AIMovementController::Reflect(ef::TypeBuilder<AIMovementController>& t) {
    t.Field("_navAgent", &AIMovementController::_navAgent)
        .Field("_animator", &AIMovementController::_animator)
        .Field("_speedRatio", &AIMovementController::_speedRatio)
        .Field("_patrollingSpeed", &AIMovementController::_patrollingSpeed)
        .Field("_chasingSpeed", &AIMovementController::_chasingSpeed)
        .Field("_chasingStoppingDistance", &AIMovementController::_chasingStoppingDistance)
        .Field("_aimSpeed", &AIMovementController::_aimSpeed)
        .Method("ResetPath", &AIMovementController::ResetPath);
}

std::string AIMovementController::Where() const { return "AIMovementController on '" + GetGameObject()->GetName() + "': "; }

void AIMovementController::Awake() {
    ef::NavMeshAgent* agent = _navAgent.Get();
    if (!agent) {
        ef::Log::Error(Where() + "_navAgent is not set; the guard cannot walk");
        return;
    }
    // Random priorities make crowds of guards resolve collisions differently.
    agent->SetAvoidancePriority(ef::Random::Range(20, 100));
    // The body's transform is written by Moving and TurnToward; an agent that also wrote it would
    // fight the smoothing and the limited turn rate.
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    // Has to be read here, before a chase overwrites the agent's value, or walking could not get
    // its own distance back.
    _defaultStoppingDistance = agent->GetStoppingDistance();
    if (_aimSpeed < 0) {
        ef::Log::Error(Where() + "_aimSpeed is negative; the guard turns at 0 degrees per second");
        _aimSpeed = 0;
    }
}

void AIMovementController::Start() {
    ef::NavMeshAgent* agent = _navAgent.Get();
    ef::NavigationSystem* navigation = ef::NavigationSystem::Find();
    // Without an agent or a loaded mesh, being off the mesh means nothing, so only a guard that
    // really has a mesh to stand on is reported.
    if (!agent || !navigation || !navigation->GetNavMesh() || agent->IsOnNavMesh()) return;
    const ef::Vector3 p = GetTransform()->GetPosition();
    ef::Log::Error(Where() + "the guard stands off the navigation mesh at (" + std::to_string(p.x) + ", " +
                   std::to_string(p.y) + ", " + std::to_string(p.z) + "); move it onto the floor. It will not walk");
}

// The destination is set before the routine starts, because Moving reads it back from the agent
// once to fix its facing direction.
void AIMovementController::MoveTo(ef::Vector3 destination, bool chaseMode) {
    ef::NavMeshAgent* agent = _navAgent.Get();
    if (!agent) return;
    agent->SetSpeed(chaseMode ? _chasingSpeed : _patrollingSpeed);
    agent->SetStoppingDistance(chaseMode ? _chasingStoppingDistance : _defaultStoppingDistance);
    agent->SetDestination(destination);
    _moving.Start();
}

void AIMovementController::RotateTo(ef::Vector3 destination) {
    _rotateToPoint = destination;
    _rotate.Start();
}

// The routines stop first, so Moving cannot write a new speed after the zero. A stopped routine
// never reaches its own closing reset, which is why the animator is zeroed here as well.
void AIMovementController::ResetPath() {
    _moving.Stop();
    _rotate.Stop();
    SetVelocityParameter(0);
    ef::NavMeshAgent* agent = _navAgent.Get();
    if (agent && agent->IsOnNavMesh()) agent->ResetPath();
}

void AIMovementController::SetPositionInstantly(ef::Vector3 position) {
    if (ef::NavMeshAgent* agent = _navAgent.Get()) agent->Warp(position);
}

// A path still being computed counts as a destination, so a fresh MoveTo is not mistaken for an
// arrival.
bool AIMovementController::HasDestination() const { return PathPending() || HasPath(); }

// Zero without an agent also reads as "arrived", so callers comparing it with a range see the path
// as short enough.
float AIMovementController::GetRemainingDistance() const {
    ef::NavMeshAgent* agent = _navAgent.Get();
    return agent ? agent->GetRemainingDistance() : 0.0f;
}

void AIMovementController::SetChasingStoppingDistance() {
    if (ef::NavMeshAgent* agent = _navAgent.Get()) agent->SetStoppingDistance(_chasingStoppingDistance);
}

void AIMovementController::SetDefaultStoppingDistance() {
    if (ef::NavMeshAgent* agent = _navAgent.Get()) agent->SetStoppingDistance(_defaultStoppingDistance);
}

ef::Vector3 AIMovementController::Velocity() const {
    ef::NavMeshAgent* agent = _navAgent.Get();
    return agent ? agent->GetVelocity() : ef::Vector3(0.0f);
}
float AIMovementController::MaxSpeed() const {
    ef::NavMeshAgent* agent = _navAgent.Get();
    return agent ? agent->GetSpeed() : 0.0f;
}
float AIMovementController::StoppingDistance() const {
    ef::NavMeshAgent* agent = _navAgent.Get();
    return agent ? agent->GetStoppingDistance() : 0.0f;
}
bool AIMovementController::HasPath() const {
    ef::NavMeshAgent* agent = _navAgent.Get();
    return agent && agent->HasPath();
}
bool AIMovementController::PathPending() const {
    ef::NavMeshAgent* agent = _navAgent.Get();
    return agent && agent->PathPending();
}
bool AIMovementController::IsStopped() const {
    ef::NavMeshAgent* agent = _navAgent.Get();
    return agent && agent->IsStopped();
}
void AIMovementController::SetIsStopped(bool stopped) {
    if (ef::NavMeshAgent* agent = _navAgent.Get()) agent->SetStopped(stopped);
}

// Drops the height difference so the body turns about the vertical without tilting. The result is
// not normalized and is zero for a point directly above or below.
ef::Vector3 AIMovementController::FlatDirectionTo(ef::Vector3 point) const {
    ef::Vector3 direction = point - GetTransform()->GetPosition();
    direction.y = 0;
    return direction;
}

bool AIMovementController::TurnToward(ef::Vector3 direction) {
    // A direction shorter than about 0.00001 metres gives no usable heading; returning false also
    // lets Rotating end instead of looping.
    if (glm::dot(direction, direction) < 1e-10f) return false;
    ef::Transform* node = GetTransform();
    if (ef::Math::Angle(node->Forward(), direction) < TurnTolerance) return false;
    const ef::Quaternion goal = ef::Math::LookRotation(direction);
    node->SetRotation(ef::Math::RotateTowards(node->GetRotation(), goal, _aimSpeed * ef::Time::FixedDeltaTime()));
    return true;
}

// The ratio component, when set, converts metres per second into the animation's own speed;
// without it the raw speed is used.
void AIMovementController::SetVelocityParameter(float speed) {
    ef::Animator* animator = _animator.Get();
    if (!animator) return;
    MoveAndAnimSpeedRatio* ratio = _speedRatio.Get();
    animator->SetFloat(ANIMATOR_VELOCITY_NAME, ratio ? ratio->GetAnimationSpeed(speed) : speed);
}

ef::Routine AIMovementController::Moving() {
    float passedTime = 0;
    ef::NavMeshAgent* agent = _navAgent.Get();
    if (!agent) co_return;
    // The facing goal is the straight line to the destination as it stands at the start.
    const ef::Vector3 toDestinationDirection = FlatDirectionTo(agent->GetDestination());
    for (;;) {
        // Fetched again after each wait, since the agent may have been destroyed between two
        // physics steps.
        agent = _navAgent.Get();
        // Both conditions must hold to finish. If the path is gone after 0.5 seconds, the loop
        // still runs about 1.5 seconds more, letting the trailing body close the gap to the agent.
        if (!agent || (!HasDestination() && passedTime >= NecessaryDuration)) break;
        // The result is ignored: reaching the facing goal does not end the walk, and the turn
        // resumes if the body is pushed off that heading.
        TurnToward(toDestinationDirection);
        const float step = ef::Time::FixedDeltaTime();
        passedTime += step;
        ef::Transform* node = GetTransform();
        // _velocity is carried from step to step and across restarts, so a new MoveTo in mid-walk
        // continues without a jerk.
        node->SetPosition(ef::Math::SmoothDamp(node->GetPosition(), agent->GetNextPosition(), _velocity, FollowSmoothTime, step));
        SetVelocityParameter(glm::length(agent->GetVelocity()));
        co_await ef::WaitForFixedUpdate{};
    }
    SetVelocityParameter(0);
}

// The direction is fixed at the start, so a body that moves while turning still ends up facing
// along the original line. A point already within tolerance ends the routine without a wait.
ef::Routine AIMovementController::Rotating() {
    const ef::Vector3 toDestinationDirection = FlatDirectionTo(_rotateToPoint);
    while (TurnToward(toDestinationDirection)) co_await ef::WaitForFixedUpdate{};
}

}  // namespace game
