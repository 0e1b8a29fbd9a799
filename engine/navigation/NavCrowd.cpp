#include "engine/navigation/NavCrowd.h"

#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <vector>

// DetourCrowd does the path following, the local avoidance and the collision resolution. What it
// lacks is layered on top here, after each crowd step:
// - Stopping distance and braking: DetourCrowd only slows down within two radii of the goal, at a
//   rate tied to the radius. Agents here brake at their own deceleration so they halt at the
//   stopping distance, keep their path while halted there, and drop it once at the end point.
// - Heading: DetourCrowd has no orientation; each agent's yaw turns toward its velocity at its
//   angular speed.
// - Avoidance priority: DetourCrowd treats all agents alike. The priority picks one of its eight
//   avoidance presets and a separation weight, so a less important agent gives way earlier and
//   more than an important one.
// - Path state (pending, has path, complete/partial/invalid) and remaining distance read from
//   DetourCrowd's move-request state and corridor.

namespace ef {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr int MaxCorners = 256;
// Distance to the end point within which the agent counts as arrived and drops its path.
constexpr float ArriveTolerance = 0.05f;
// Braking aims a little below the agent's full deceleration: a discrete step lags the curve.
constexpr float BrakeFactor = 0.9f;
// DetourCrowd scales the desired speed by (distance to goal) / (2 radius) near the goal. The
// braking speed is divided by that scale to undo it, but by at most this much, because the crowd
// also sizes its avoidance search by the inflated speed.
constexpr float MinSlowDownScale = 0.25f;
constexpr float MinTurnSpeed = 0.01f; // metres per second; slower than this the heading holds
constexpr int AvoidanceBands = DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS;

int AvoidanceBand(int priority) { return std::clamp(priority, 0, 99) * AvoidanceBands / 100; }

// 0 for the most important band, 1 for the least.
float BandYield(int band) { return static_cast<float>(band) / static_cast<float>(AvoidanceBands - 1); }

dtObstacleAvoidanceParams AvoidancePreset(int band)
{
    const float yield = BandYield(band);
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    // Important agents hold on to the velocity they want and look less far ahead; the ones that
    // give way weigh an early time of impact more and react sooner.
    p.weightDesVel = 3.0f - 1.5f * yield;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 1.5f + 1.5f * yield;
    p.horizTime = 1.5f + 1.5f * yield;
    p.gridSize = 33;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 5;
    return p;
}

float SeparationWeight(int priority) { return 0.5f + 2.5f * BandYield(AvoidanceBand(priority)); }

NavAgentParams Sanitised(NavAgentParams p)
{
    auto finiteOr = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
    p.Radius = std::max(0.01f, finiteOr(p.Radius, 0.5f));
    p.Height = std::max(0.01f, finiteOr(p.Height, 2.0f));
    p.Speed = std::max(0.0f, finiteOr(p.Speed, 0.0f));
    p.Acceleration = std::max(0.01f, finiteOr(p.Acceleration, 8.0f));
    p.AngularSpeed = std::max(0.0f, finiteOr(p.AngularSpeed, 0.0f));
    p.StoppingDistance = std::max(0.0f, finiteOr(p.StoppingDistance, 0.0f));
    p.AvoidancePriority = std::clamp(p.AvoidancePriority, 0, 99);
    return p;
}

dtCrowdAgentParams ToDetour(const NavAgentParams& p)
{
    dtCrowdAgentParams d{};
    d.radius = p.Radius;
    d.height = p.Height;
    d.maxAcceleration = p.Acceleration;
    d.maxSpeed = p.Speed;
    d.collisionQueryRange = p.Radius * 12.0f;
    d.pathOptimizationRange = p.Radius * 30.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    d.obstacleAvoidanceType = static_cast<unsigned char>(AvoidanceBand(p.AvoidancePriority));
    d.separationWeight = SeparationWeight(p.AvoidancePriority);
    d.queryFilterType = 0;
    return d;
}

float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    if (wrapped <= 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped - 180.0f;
}

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

bool IsPending(unsigned char targetState)
{
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool Walking(const dtCrowdAgent& ag)
{
    return ag.state == DT_CROWDAGENT_STATE_WALKING || ag.state == DT_CROWDAGENT_STATE_OFFMESH;
}

// True when the crowd step is bound to give the agent a zero desired velocity and a zero desired
// speed: its speed is zero (or it has no move request, so the step keeps its last ones), and the
// last ones were zero. Sampling avoidance velocities within a zero speed then scores identical
// zero candidates against every neighbour and picks zero, which is what the step gives a
// non-avoiding agent (its desired velocity) for nothing.
bool StandsStill(const dtCrowdAgent& ag)
{
    if (ag.state != DT_CROWDAGENT_STATE_WALKING || ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
        return false;
    }
    const bool zeroBefore = ag.desiredSpeed == 0.0f && ag.dvel[0] == 0.0f && ag.dvel[1] == 0.0f && ag.dvel[2] == 0.0f;
    return zeroBefore && (ag.params.maxSpeed == 0.0f || ag.targetState == DT_CROWDAGENT_TARGET_NONE);
}

struct Slot {
    std::uint32_t Generation = 0;
    bool Active = false;
    NavAgentParams Params;
    float Yaw = 0.0f;
    NavPathStatus Status = NavPathStatus::Complete;
    bool Stopped = false;
    glm::vec3 Destination{0.0f};
    float SpeedLimit = Infinity;   // braking cap for the next step, metres per second
    float SlowDownScale = 1.0f;    // DetourCrowd's own slow-down expected in the next step
    // At most this far along the path to the end, and straight to the end point, metres; infinity
    // when unknown. Kept across a new destination (grown by how far it moved) so an agent asked
    // every frame for a nearby point keeps braking instead of starting afresh.
    float RemainingBound = Infinity;
    float EndStraightBound = Infinity;
};

} // namespace

struct NavCrowd::Impl {
    NavCrowdSettings Settings;
    dtCrowd* Crowd = nullptr;
    dtNavMeshQuery* Query = nullptr; // for the corridor operations the crowd's own query cannot do (it is const)
    std::vector<Slot> Slots;
    int Count = 0;
    std::vector<float> CornerVerts = std::vector<float>(MaxCorners * 3);
    std::vector<unsigned char> CornerFlags = std::vector<unsigned char>(MaxCorners);
    std::vector<dtPolyRef> CornerPolys = std::vector<dtPolyRef>(MaxCorners);
    std::vector<int> Idle; // agents whose avoidance the current step skips; capacity for all

    // Takes avoidance off the agents that stand still this step; RestoreAvoidance puts it back.
    void SkipIdleAvoidance()
    {
        Idle.clear();
        if (Settings.SampleIdleAgents) {
            return;
        }
        for (std::size_t i = 0; i < Slots.size(); ++i) {
            dtCrowdAgent& ag = *Crowd->getEditableAgent(static_cast<int>(i));
            if (Slots[i].Active && (ag.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) && StandsStill(ag)) {
                ag.params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
                Idle.push_back(static_cast<int>(i));
            }
        }
    }

    void RestoreAvoidance()
    {
        for (const int i : Idle) {
            Crowd->getEditableAgent(i)->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        }
        Idle.clear();
    }

    ~Impl()
    {
        dtFreeCrowd(Crowd);
        dtFreeNavMeshQuery(Query);
    }

    const dtQueryFilter* Filter() const { return Crowd->getFilter(0); }

    Slot* Resolve(NavAgentId id)
    {
        if (id.Index >= Slots.size()) {
            return nullptr;
        }
        Slot& slot = Slots[id.Index];
        return slot.Active && slot.Generation == id.Generation ? &slot : nullptr;
    }
    const Slot* Resolve(NavAgentId id) const { return const_cast<Impl*>(this)->Resolve(id); }

    dtCrowdAgent& Agent(NavAgentId id) { return *Crowd->getEditableAgent(static_cast<int>(id.Index)); }
    const dtCrowdAgent& Agent(NavAgentId id) const { return *Crowd->getAgent(static_cast<int>(id.Index)); }

    dtPolyRef Nearest(glm::vec3 point, glm::vec3& onMesh) const
    {
        dtPolyRef ref = 0;
        const glm::vec3& extents = Settings.SearchExtents;
        if (dtStatusFailed(Query->findNearestPoly(&point.x, &extents.x, Filter(), &ref, &onMesh.x))) {
            return 0;
        }
        // Detour picks among polygons whose bounds touch the box, so its answer can lie outside it.
        return glm::all(glm::lessThanEqual(glm::abs(onMesh - point), extents)) ? ref : 0;
    }

    void ApplySpeed(const Slot& slot, dtCrowdAgent& ag) const
    {
        const float speed = slot.Stopped ? 0.0f : std::min(slot.Params.Speed, slot.SpeedLimit);
        ag.params.maxSpeed = speed / slot.SlowDownScale;
    }

    void ClearBraking(Slot& slot, dtCrowdAgent& ag) const
    {
        slot.RemainingBound = Infinity;
        slot.EndStraightBound = Infinity;
        Brake(slot, ag);
    }

    // Speed cap that halts the agent at its stopping distance, from the distance bounds.
    void Brake(Slot& slot, dtCrowdAgent& ag) const
    {
        const float remaining = slot.RemainingBound;
        const float stopping = slot.Params.StoppingDistance;
        slot.SpeedLimit = Infinity;
        slot.SlowDownScale = 1.0f;
        if (remaining <= stopping) {
            slot.SpeedLimit = 0.0f;
        } else if (std::isfinite(remaining)) {
            slot.SpeedLimit = std::sqrt(2.0f * BrakeFactor * slot.Params.Acceleration * (remaining - stopping));
            const float slowDownRadius = 2.0f * ag.params.radius;
            slot.SlowDownScale =
                std::clamp(std::min(slot.EndStraightBound, slowDownRadius) / slowDownRadius, MinSlowDownScale, 1.0f);
        }
        ApplySpeed(slot, ag);
    }

    // Path length from the agent through its whole corridor, metres.
    float ExactRemaining(dtCrowdAgent& ag)
    {
        const int count = ag.corridor.findCorners(CornerVerts.data(), CornerFlags.data(), CornerPolys.data(),
                                                  MaxCorners, Query, Filter());
        glm::vec3 from = ToVec(ag.npos);
        if (count == 0) {
            return glm::distance(from, ToVec(ag.corridor.getTarget()));
        }
        float distance = 0.0f;
        for (int i = 0; i < count; ++i) {
            const glm::vec3 corner = ToVec(&CornerVerts[static_cast<std::size_t>(i) * 3]);
            distance += glm::distance(from, corner);
            from = corner;
        }
        return distance;
    }

    void StopDead(dtCrowdAgent& ag) const
    {
        dtVset(ag.vel, 0.0f, 0.0f, 0.0f);
        dtVset(ag.nvel, 0.0f, 0.0f, 0.0f);
        dtVset(ag.dvel, 0.0f, 0.0f, 0.0f);
        ag.desiredSpeed = 0.0f;
    }

    // Braking, halting at the stopping distance and arrival, from the corners the crowd step found.
    void FollowUp(int index, Slot& slot, dtCrowdAgent& ag, float deltaTime)
    {
        if (IsPending(ag.targetState) && Walking(ag)) {
            // Still planning toward the new destination: the bounds hold, grown by this step's walk.
            const float walked = dtVlen(ag.vel) * deltaTime;
            slot.RemainingBound += walked;
            slot.EndStraightBound += walked;
            Brake(slot, ag);
            return;
        }
        slot.RemainingBound = Infinity;
        slot.EndStraightBound = Infinity;
        if (!Walking(ag)) {
            Brake(slot, ag);
            return;
        }
        if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {
            slot.Status = NavPathStatus::Invalid;
        }
        if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
            slot.Status = ag.corridor.getLastPoly() == ag.targetRef && !ag.partial ? NavPathStatus::Complete
                                                                                   : NavPathStatus::Partial;
            // The crowd's corners (up to four) are exact when they include the end of the path.
            const glm::vec3 position = ToVec(ag.npos);
            float remaining = 0.0f;
            float endStraight = 0.0f;
            bool endKnown = ag.ncorners == 0;
            if (ag.ncorners == 0) {
                remaining = glm::distance(position, ToVec(ag.corridor.getTarget()));
            } else {
                glm::vec3 from = position;
                for (int i = 0; i < ag.ncorners; ++i) {
                    const glm::vec3 corner = ToVec(&ag.cornerVerts[i * 3]);
                    remaining += glm::distance(from, corner);
                    from = corner;
                }
                if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) {
                    endKnown = true;
                    endStraight = dtVdist2D(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]);
                }
            }
            const float stopping = slot.Params.StoppingDistance;
            const float deceleration = BrakeFactor * slot.Params.Acceleration;
            const float speed = dtVlen(ag.vel);
            if (!endKnown && remaining < speed * speed / (2.0f * deceleration) + stopping) {
                remaining = ExactRemaining(ag); // close enough to start braking: measure it all
                endKnown = true;
                endStraight = Infinity; // the end is beyond the crowd's own slow-down
            }
            if (endKnown) {
                slot.RemainingBound = remaining;
                slot.EndStraightBound = endStraight;
                if (remaining <= ArriveTolerance) {
                    Crowd->resetMoveTarget(index);
                    StopDead(ag);
                }
            }
        }
        Brake(slot, ag);
    }

    void Turn(Slot& slot, const dtCrowdAgent& ag, float deltaTime) const
    {
        const float vx = ag.vel[0];
        const float vz = ag.vel[2];
        if (vx * vx + vz * vz < MinTurnSpeed * MinTurnSpeed) {
            return;
        }
        const float target = glm::degrees(std::atan2(vx, vz)); // yaw 0 along +Z, 90 along +X
        const float delta = WrapDegrees(target - slot.Yaw);
        const float step = slot.Params.AngularSpeed * deltaTime;
        slot.Yaw = WrapDegrees(slot.Yaw + std::clamp(delta, -step, step));
    }
};

NavCrowd::NavCrowd(NavMesh& mesh, const NavCrowdSettings& settings) : _impl(std::make_unique<Impl>())
{
    Impl& impl = *_impl;
    impl.Settings = settings;
    impl.Settings.MaxAgents = std::max(1, settings.MaxAgents);
    impl.Settings.MaxAgentRadius = std::max(0.01f, settings.MaxAgentRadius);
    impl.Crowd = dtAllocCrowd();
    impl.Query = dtAllocNavMeshQuery();
    const bool ready = impl.Crowd && impl.Query &&
                       impl.Crowd->init(impl.Settings.MaxAgents, impl.Settings.MaxAgentRadius, mesh.DetourNavMesh()) &&
                       dtStatusSucceed(impl.Query->init(mesh.DetourNavMesh(), 1024));
    assert(ready && "NavCrowd: out of memory");
    (void)ready;
    for (int band = 0; band < AvoidanceBands; ++band) {
        const dtObstacleAvoidanceParams preset = AvoidancePreset(band);
        impl.Crowd->setObstacleAvoidanceParams(band, &preset);
    }
    impl.Slots.resize(static_cast<std::size_t>(impl.Settings.MaxAgents));
    impl.Idle.reserve(impl.Slots.size());
}

NavCrowd::~NavCrowd() = default;

NavAgentId NavCrowd::AddAgent(glm::vec3 position, const NavAgentParams& params, float yawDegrees)
{
    Impl& impl = *_impl;
    glm::vec3 place = position;
    if (impl.Nearest(position, place) == 0) {
        place = position;
    }
    const NavAgentParams clean = Sanitised(params);
    const dtCrowdAgentParams detourParams = ToDetour(clean);
    const int index = impl.Crowd->addAgent(&place.x, &detourParams);
    if (index < 0) {
        return {};
    }
    Slot& slot = impl.Slots[static_cast<std::size_t>(index)];
    const std::uint32_t generation = slot.Generation + 1 == 0 ? 1 : slot.Generation + 1;
    slot = Slot{};
    slot.Generation = generation;
    slot.Active = true;
    slot.Params = clean;
    slot.Yaw = WrapDegrees(std::isfinite(yawDegrees) ? yawDegrees : 0.0f);
    slot.Destination = place;
    ++impl.Count;
    return NavAgentId{static_cast<std::uint32_t>(index), generation};
}

bool NavCrowd::RemoveAgent(NavAgentId id)
{
    Slot* slot = _impl->Resolve(id);
    if (!slot) {
        return false;
    }
    _impl->Crowd->removeAgent(static_cast<int>(id.Index));
    slot->Active = false;
    --_impl->Count;
    return true;
}

bool NavCrowd::IsValid(NavAgentId id) const { return _impl->Resolve(id) != nullptr; }

int NavCrowd::AgentCount() const { return _impl->Count; }

void NavCrowd::Update(float deltaTime)
{
    if (!(deltaTime > 0.0f)) {
        return;
    }
    Impl& impl = *_impl;
    impl.SkipIdleAvoidance();
    impl.Crowd->update(deltaTime, nullptr);
    impl.RestoreAvoidance();
    for (std::size_t i = 0; i < impl.Slots.size(); ++i) {
        Slot& slot = impl.Slots[i];
        if (!slot.Active) {
            continue;
        }
        dtCrowdAgent& ag = *impl.Crowd->getEditableAgent(static_cast<int>(i));
        impl.FollowUp(static_cast<int>(i), slot, ag, deltaTime);
        impl.Turn(slot, ag, deltaTime);
    }
}

bool NavCrowd::SetDestination(NavAgentId id, glm::vec3 destination)
{
    Impl& impl = *_impl;
    Slot* slot = impl.Resolve(id);
    if (!slot) {
        return false;
    }
    dtCrowdAgent& ag = impl.Agent(id);
    glm::vec3 onMesh;
    const dtPolyRef ref = Walking(ag) ? impl.Nearest(destination, onMesh) : 0;
    if (ref == 0) {
        impl.Crowd->resetMoveTarget(static_cast<int>(id.Index));
        slot->Status = NavPathStatus::Invalid;
        impl.ClearBraking(*slot, ag);
        return false;
    }
    impl.Crowd->requestMoveTarget(static_cast<int>(id.Index), ref, &onMesh.x);
    // The new path is at most the old remaining distance plus the destination's move (when the
    // straight line between the two destinations is walkable; if not, the next step corrects it).
    const float shift = glm::distance(onMesh, slot->Destination);
    slot->RemainingBound += shift;
    slot->EndStraightBound += shift;
    slot->Destination = onMesh;
    impl.Brake(*slot, ag);
    return true;
}

void NavCrowd::ResetPath(NavAgentId id)
{
    Slot* slot = _impl->Resolve(id);
    if (!slot) {
        return;
    }
    _impl->Crowd->resetMoveTarget(static_cast<int>(id.Index));
    _impl->ClearBraking(*slot, _impl->Agent(id));
}

bool NavCrowd::Warp(NavAgentId id, glm::vec3 position)
{
    Impl& impl = *_impl;
    Slot* slot = impl.Resolve(id);
    if (!slot) {
        return false;
    }
    glm::vec3 onMesh;
    const dtPolyRef ref = impl.Nearest(position, onMesh);
    if (ref == 0) {
        return false;
    }
    // What dtCrowd::addAgent does to a fresh agent, minus the new slot.
    dtCrowdAgent& ag = impl.Agent(id);
    ag.corridor.reset(ref, &onMesh.x);
    ag.boundary.reset();
    ag.partial = false;
    ag.topologyOptTime = 0.0f;
    ag.targetReplanTime = 0.0f;
    ag.nneis = 0;
    ag.ncorners = 0;
    dtVset(ag.disp, 0.0f, 0.0f, 0.0f);
    impl.StopDead(ag);
    dtVcopy(ag.npos, &onMesh.x);
    ag.state = DT_CROWDAGENT_STATE_WALKING;
    impl.Crowd->resetMoveTarget(static_cast<int>(id.Index));
    impl.ClearBraking(*slot, ag);
    return true;
}

bool NavCrowd::SetNextPosition(NavAgentId id, glm::vec3 position)
{
    Impl& impl = *_impl;
    Slot* slot = impl.Resolve(id);
    if (!slot) {
        return false;
    }
    dtCrowdAgent& ag = impl.Agent(id);
    if (!Walking(ag) || ag.corridor.getPathCount() == 0) {
        return Warp(id, position);
    }
    const glm::vec3 before = ToVec(ag.npos);
    if (!ag.corridor.movePosition(&position.x, impl.Query, impl.Filter())) {
        return false;
    }
    dtVcopy(ag.npos, ag.corridor.getPos());
    const float moved = glm::distance(before, ToVec(ag.npos));
    slot->RemainingBound += moved;
    slot->EndStraightBound += moved;
    impl.Brake(*slot, ag);
    return true;
}

void NavCrowd::SetStopped(NavAgentId id, bool stopped)
{
    if (Slot* slot = _impl->Resolve(id)) {
        slot->Stopped = stopped;
        _impl->ApplySpeed(*slot, _impl->Agent(id));
    }
}

bool NavCrowd::IsStopped(NavAgentId id) const
{
    const Slot* slot = _impl->Resolve(id);
    return slot && slot->Stopped;
}

NavAgentParams NavCrowd::Params(NavAgentId id) const
{
    const Slot* slot = _impl->Resolve(id);
    return slot ? slot->Params : NavAgentParams{};
}

bool NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params)
{
    Slot* slot = _impl->Resolve(id);
    if (!slot) {
        return false;
    }
    slot->Params = Sanitised(params);
    dtCrowdAgent& ag = _impl->Agent(id);
    ag.params = ToDetour(slot->Params);
    _impl->Brake(*slot, ag); // the stopping distance or deceleration may have changed
    return true;
}

void NavCrowd::SetSpeed(NavAgentId id, float metresPerSecond)
{
    NavAgentParams p = Params(id);
    p.Speed = metresPerSecond;
    SetParams(id, p);
}

void NavCrowd::SetStoppingDistance(NavAgentId id, float metres)
{
    NavAgentParams p = Params(id);
    p.StoppingDistance = metres;
    SetParams(id, p);
}

void NavCrowd::SetAvoidancePriority(NavAgentId id, int priority)
{
    NavAgentParams p = Params(id);
    p.AvoidancePriority = priority;
    SetParams(id, p);
}

void NavCrowd::SetUpdatePosition(NavAgentId id, bool value)
{
    if (Slot* slot = _impl->Resolve(id)) {
        slot->Params.UpdatePosition = value;
    }
}

void NavCrowd::SetUpdateRotation(NavAgentId id, bool value)
{
    if (Slot* slot = _impl->Resolve(id)) {
        slot->Params.UpdateRotation = value;
    }
}

glm::vec3 NavCrowd::Position(NavAgentId id) const
{
    return _impl->Resolve(id) ? ToVec(_impl->Agent(id).npos) : glm::vec3(0.0f);
}

float NavCrowd::Yaw(NavAgentId id) const
{
    const Slot* slot = _impl->Resolve(id);
    return slot ? slot->Yaw : 0.0f;
}

void NavCrowd::SetYaw(NavAgentId id, float yawDegrees)
{
    if (Slot* slot = _impl->Resolve(id); slot && std::isfinite(yawDegrees)) {
        slot->Yaw = WrapDegrees(yawDegrees);
    }
}

glm::vec3 NavCrowd::Velocity(NavAgentId id) const
{
    return _impl->Resolve(id) ? ToVec(_impl->Agent(id).vel) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::DesiredVelocity(NavAgentId id) const
{
    return _impl->Resolve(id) ? ToVec(_impl->Agent(id).dvel) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::Destination(NavAgentId id) const
{
    const Slot* slot = _impl->Resolve(id);
    return slot ? slot->Destination : glm::vec3(0.0f);
}

bool NavCrowd::HasPath(NavAgentId id) const
{
    if (!_impl->Resolve(id)) {
        return false;
    }
    const unsigned char state = _impl->Agent(id).targetState;
    return state == DT_CROWDAGENT_TARGET_VALID || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavCrowd::PathPending(NavAgentId id) const
{
    return _impl->Resolve(id) && IsPending(_impl->Agent(id).targetState);
}

NavPathStatus NavCrowd::PathStatus(NavAgentId id) const
{
    const Slot* slot = _impl->Resolve(id);
    return slot ? slot->Status : NavPathStatus::Invalid;
}

float NavCrowd::RemainingDistance(NavAgentId id)
{
    if (!_impl->Resolve(id)) {
        return 0.0f;
    }
    dtCrowdAgent& ag = _impl->Agent(id);
    if (IsPending(ag.targetState)) {
        return Infinity;
    }
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || !Walking(ag)) {
        return 0.0f;
    }
    return _impl->ExactRemaining(ag);
}

bool NavCrowd::IsOnNavMesh(NavAgentId id) const { return _impl->Resolve(id) && Walking(_impl->Agent(id)); }

dtCrowd* NavCrowd::DetourCrowd() const { return _impl->Crowd; }

} // namespace ef
