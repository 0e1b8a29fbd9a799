/*
 * Runs one pass over the vision cones per frame and gives each cone its mesh. LateStart gathers
 * the cones, repairs the settings, pushes them to the guards, copies the obstacles and creates the
 * job system, without which LateUpdate does nothing. In a pass, CollectData, RunJobs and
 * HandOutMeshes rely on the same cone order, guards first and then cameras, and on one ray count
 * taken from the first cone. Their arrays live in _arena, so it is reset only once the pass has
 * finished or failed.
 */
#include "game/vision/FieldOfViewDrawersManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "game/vision/FieldOfViewCalculationsJob.h"
#include "game/vision/FieldOfViewRaycastsPrepareJob.h"
#include "game/vision/FieldOfViewTarget.h"
#include "game/vision/AngleOfViewCheck.h"

namespace game {

EF_REGISTER_COMPONENT(FieldOfViewDrawersManager)

namespace {

constexpr float DefaultMeshResolution = 0.5f;

}  // namespace

FieldOfViewDrawersManager::FieldOfViewDrawersManager() : _obstacles(std::make_unique<ObstacleRaycastWorld>()) {}

FieldOfViewDrawersManager::~FieldOfViewDrawersManager() = default;

void FieldOfViewDrawersManager::Reflect(ef::TypeBuilder<FieldOfViewDrawersManager>& t) {
    t.Field("_meshResolution", &FieldOfViewDrawersManager::_meshResolution)
        .Field("_rangeOfView", &FieldOfViewDrawersManager::_rangeOfView)
        .Field("_backRangeOfView", &FieldOfViewDrawersManager::_backRangeOfView)
        .Field("_angleOfView", &FieldOfViewDrawersManager::_angleOfView);
}

void FieldOfViewDrawersManager::LateStart() {
    // The roster holds its guards inactive for a moment at the start of a level, so
    // inactive cones are taken too; their meshes are simply not drawn until then.
    _fieldsOfView.clear();
    for (CharacterFieldOfView* fov : GetGameObject()->GetComponentsInChildren<CharacterFieldOfView>(true))
        _fieldsOfView.emplace_back(fov);
    _videocameraFieldsOfView.clear();
    for (VideocameraFieldOfView* fov : GetGameObject()->GetComponentsInChildren<VideocameraFieldOfView>(true))
        _videocameraFieldsOfView.emplace_back(fov);
    // With no cones the job system is not created, and LateUpdate returns on the same count.
    if (ConeCount() == 0) return;

    // Must precede ApplySettings, which derives the final values from these fields and copies them
    // into the guards.
    CheckSettings();
    FieldOfViewTarget target;
    ApplySettings(FieldOfViewTarget::Read(target) ? target.sneak : 1.0f);

    // Needs both cone lists filled, since the layers to copy are collected from the cones
    // themselves.
    _obstacles->Gather(ef::Engine::Current(), ObstacleLayers());
    _jobs = std::make_unique<ef::JobSystem>(ef::JobSystemSettings{_threadCount});
}

void FieldOfViewDrawersManager::CheckSettings() {
    const std::string where = "FieldOfViewDrawersManager on '" + GetGameObject()->GetName() + "': ";
    if (!ef::Math::PositiveFinite(_meshResolution)) {
        ef::Log::Error(where + "_meshResolution must be a positive number of rays per degree, not " +
                       std::to_string(_meshResolution) + "; using " + std::to_string(DefaultMeshResolution));
        _meshResolution = DefaultMeshResolution;
    }
    auto checkRange = [&](float& range, const char* field) {
        // Zero is accepted as a range; negative, infinite and NaN values fall through to the error
        // and become 0.
        if (std::isfinite(range) && range >= 0) return;
        ef::Log::Error(where + field + " must be a distance of 0 m or more, not " + std::to_string(range) +
                       "; using 0 (the guards still see nothing there)");
        range = 0;
    };
    checkRange(_rangeOfView, "_rangeOfView");
    checkRange(_backRangeOfView, "_backRangeOfView");
    CheckAngleOfView(_angleOfView, where);
}

void FieldOfViewDrawersManager::ApplySettings(float sneak) {
    if (!ef::Math::PositiveFinite(sneak)) {
        ef::Log::Error("FieldOfViewDrawersManager on '" + GetGameObject()->GetName() +
                       "': the octopus's stealth factor must be positive, not " + std::to_string(sneak) +
                       "; the cones keep their full size");
        sneak = 1;
    }
    // With a range of 8, an angle of 90 and a factor of 2, the guards get 4 m and 45 degrees while
    // the back range stays 1.5 m. A factor below 1 enlarges the cone: 0.5 gives 16 m and 180
    // degrees.
    finalBackRangeOfView = _backRangeOfView;
    finalRangeOfView = _rangeOfView / sneak;
    finalAngleOfView = _angleOfView / sneak;
    for (auto& fov : _fieldsOfView)
        fov->SetFOVSettings(_meshResolution, finalRangeOfView, finalBackRangeOfView, finalAngleOfView);
}

// Joins the masks of all cones, so one shared obstacle copy serves them all: masks 1 and 4 give 5.
std::uint32_t FieldOfViewDrawersManager::ObstacleLayers() const {
    std::uint32_t mask = 0;
    for (const auto& fov : _fieldsOfView) mask |= static_cast<std::uint32_t>(fov->_obstacleMask);
    for (const auto& fov : _videocameraFieldsOfView) mask |= static_cast<std::uint32_t>(fov->_obstacleMask);
    return mask;
}

void FieldOfViewDrawersManager::LateUpdate() {
    if (ConeCount() == 0 || !_jobs) return;
    try {
        DrawFOV();
    } catch (...) {
        // A failed pass is skipped: the cones keep the meshes of the last one.
        _arena.Reset();
    }
}

void FieldOfViewDrawersManager::DrawFOV() {
    // Runs before anything dereferences the cones. Guards need the extra IsDestroyed test because
    // Remove leaves the component in place until the end of the frame, so its reference can still
    // be valid.
    std::erase_if(_fieldsOfView, [](const ef::Ref<CharacterFieldOfView>& fov) { return !fov || fov->IsDestroyed(); });
    std::erase_if(_videocameraFieldsOfView, [](const ef::Ref<VideocameraFieldOfView>& fov) { return !fov; });
    if (ConeCount() == 0) {
        _lastPass = {};
        return;
    }
    // Has to come before RunJobs, whose ray casts read this world from the worker threads.
    _obstacles->Sync();
    std::span<CharacterFieldOfView::Data> data = CollectData();
    const int c = data.front().RaysCount();
    const PassMeshes meshes = RunJobs(data, c);
    HandOutMeshes(meshes, c);
    const int n = static_cast<int>(data.size());
    // At 90 degrees and 0.5 rays per degree a cone has 45 + 135 = 180 rays, so two cones total 360
    // rays and 362 vertices, the extra one per cone being its centre.
    _lastPass = {n, n * c, n * (c + 1)};
    // An exception skips this line, which is why LateUpdate resets the arena as well.
    _arena.Reset();
}

std::span<CharacterFieldOfView::Data> FieldOfViewDrawersManager::CollectData() {
    // Every entry is assigned below, as every command, vertex and index of a pass is
    // written by its jobs: only the hit records, which a missed ray may leave alone,
    // start zero-filled.
    auto data = _arena.AllocateUninitialized<CharacterFieldOfView::Data>(ConeCount());
    const size_t guards = _fieldsOfView.size();
    for (size_t j = 0; j < data.size(); ++j) {
        data[j] = j < guards ? CharacterFieldOfView::Data(*_fieldsOfView[j])
                             : _videocameraFieldsOfView[j - guards]->ConeData(_meshResolution);
        // Both counts are overwritten because the slices are laid out with a single ray count. A
        // 60 degree cone at 0.5 rays per degree would count 30 and 150 by itself, but takes 45 and
        // 135 from a 90 degree first cone.
        data[j].ForwardViewStepsCount = data.front().ForwardViewStepsCount;
        data[j].AroundViewStepsCount = data.front().AroundViewStepsCount;
    }
    return data;
}

FieldOfViewDrawersManager::PassMeshes FieldOfViewDrawersManager::RunJobs(
    std::span<const CharacterFieldOfView::Data> data, int raysPerCone) {
    const int n = static_cast<int>(data.size());
    const size_t rays = static_cast<size_t>(n) * static_cast<size_t>(raysPerCone);
    PassMeshes meshes;
    auto commands = _arena.AllocateUninitialized<ef::RaycastCommand>(rays);
    auto hits = _arena.Allocate<ef::RayHit>(rays);
    meshes.vertices =
        _arena.AllocateUninitialized<ef::Vector3>(static_cast<size_t>(n) * static_cast<size_t>(raysPerCone + 1));
    // A fan of n rays has n - 1 triangles of three indices each: 180 rays give 179 triangles and
    // 537 indices. Both step counts are at least 1, so there are two rays or more and the size
    // stays positive.
    meshes.triangles =
        _arena.AllocateUninitialized<std::int32_t>(static_cast<size_t>(n) * static_cast<size_t>(3 * raysPerCone - 3));

    FieldOfViewRaycastsPrepareJob prepare;
    prepare.DataArray = data;
    prepare.Commands = commands;
    prepare.RaycastsPerEntity = raysPerCone;
    FieldOfViewCalculationsJob calculate;
    calculate.DataArray = data;
    calculate.RaycastResults = hits;
    calculate.Commands = commands;
    calculate.Triangles = meshes.triangles;
    calculate.Vertices = meshes.vertices;
    calculate.RaycastsPerEntity = raysPerCone;
    calculate.VerticesCount = raysPerCone + 1;
    calculate.TrianglesCount = 3 * raysPerCone - 3;

    // Each slice works on its own copy of the job record (it keeps the current cone's
    // data), as every job index owns only its cone's slots.
    auto perCone = [](const auto* job) {
        // Captures only a pointer; the copy is made when a slice runs. The job records are locals
        // of RunJobs, so they must stay alive until the last job ends.
        return [job](int begin, int end) {
            auto local = *job;
            for (int i = begin; i < end; ++i) local.Execute(i);
        };
    };
    ef::JobHandle prepared = _jobs->ScheduleParallelFor(n, 0, perCone(&prepare));
    // Depends on the prepare job, which writes the commands, just as the mesh job below depends on
    // the hits.
    ef::JobHandle cast = _batch.Schedule(*_jobs, _obstacles->World(), commands, hits, 0, prepared);
    ef::JobHandle built = _jobs->ScheduleParallelFor(n, 0, perCone(&calculate), cast);
    // Waiting for the last job covers the two before it, and nothing may read the meshes or leave
    // this function earlier.
    built.Complete();
    return meshes;
}

void FieldOfViewDrawersManager::HandOutMeshes(const PassMeshes& meshes, int raysPerCone) {
    // Straight from the pass arena: each cone's mesh takes its own copy, so nothing
    // needs to outlive the pass.
    const size_t vertices = static_cast<size_t>(raysPerCone + 1), triangles = static_cast<size_t>(3 * raysPerCone - 3);
    const size_t guards = _fieldsOfView.size();
    // Uses the same index split as CollectData, so the cone lists must not change in between. With
    // 180 rays, cone 2 starts at vertex 362 and index 1074; its indices count from its own centre
    // and need no offset.
    for (size_t j = 0; j < ConeCount(); ++j) {
        const std::span<const ef::Vector3> coneVertices = meshes.vertices.subspan(j * vertices, vertices);
        const std::span<const int> coneTriangles = meshes.triangles.subspan(j * triangles, triangles);
        if (j < guards) _fieldsOfView[j]->DrawFieldOfView(coneVertices, coneTriangles);
        else _videocameraFieldsOfView[j - guards]->DrawFieldOfView(coneVertices, coneTriangles);
    }
}

}  // namespace game
