#pragma once
// Builds every guard's and security camera's vision cone of the level once per frame,
// after the updates. For each cone (CharacterFieldOfView and VideocameraFieldOfView below
// this object; the guards' cones first) it casts a dense fan of horizontal
// rays in front at the front range and a sparse one round the back at the back range,
// each ray stopping at the first obstacle, and turns the end points into a flat triangle
// fan in the cone's own space. Three chained parallel jobs do it, one index per cone:
// prepare the rays, cast them (the engine's batched ray casts over a copy of the
// obstacles, never Bullet off the main thread), build the meshes; the main thread waits
// for the last and hands each cone its slice.
//
// It also owns the guard cones' settings: at its start every guard cone gets the same
// resolution, ranges and angle, the front range and angle divided by the octopus's
// stealth factor (the back range is not), so the drawn cone and the detection test agree.
// A camera cone keeps its own range and angle (scaled with its node) and senses nothing
// behind; it is cast with the guards' ray count.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/jobs/JobSystem.h"
#include "engine/jobs/PassArena.h"
#include "engine/jobs/RaycastBatch.h"
#include "game/framework/CustomBehaviour.h"
#include "game/vision/CharacterFieldOfView.h"
#include "game/vision/ObstacleRaycastWorld.h"
#include "game/vision/VideocameraFieldOfView.h"

namespace game {

class FieldOfViewDrawersManager : public CustomBehaviour {
    EF_COMPONENT(FieldOfViewDrawersManager, CustomBehaviour)
public:
    /// Totals of the last completed pass.
    struct PassTotals {
        int cones = 0;
        int rays = 0;
        int vertices = 0;
    };

    FieldOfViewDrawersManager();
    ~FieldOfViewDrawersManager() override;
    static void Reflect(ef::TypeBuilder<FieldOfViewDrawersManager>& t);

    void LateStart() override;
    void LateUpdate() override;
    /// One pass over every cone.
    void DrawFOV();

    const std::vector<ef::Ref<CharacterFieldOfView>>& FieldsOfView() const { return _fieldsOfView; }
    const std::vector<ef::Ref<VideocameraFieldOfView>>& VideocameraFieldsOfView() const { return _videocameraFieldsOfView; }
    const PassTotals& LastPass() const { return _lastPass; }
    float FinalRangeOfView() const { return finalRangeOfView; }
    float FinalBackRangeOfView() const { return finalBackRangeOfView; }
    float FinalAngleOfView() const { return finalAngleOfView; }
    /// The copy of the obstacles the rays are cast against (tests compare with it).
    ObstacleRaycastWorld& Obstacles() { return *_obstacles; }
    /// Runs the jobs on this many threads from the next start (0: one per core).
    void SetThreadCount(int threads) { _threadCount = threads; }

    float _meshResolution = 0.5f;
    float _rangeOfView = 8;
    float _backRangeOfView = 1.5f;
    float _angleOfView = 90;

private:
    /// Bad settings are reported once, naming the object and the field, and replaced by
    /// values that keep the guards working.
    void CheckSettings();
    void ApplySettings(float sneak);
    std::uint32_t ObstacleLayers() const;
    /// The meshes of one pass, in the pass arena.
    struct PassMeshes {
        std::span<ef::Vector3> vertices;
        std::span<std::int32_t> triangles;
    };
    /// Guard and camera cones in the pass.
    size_t ConeCount() const { return _fieldsOfView.size() + _videocameraFieldsOfView.size(); }
    /// The cones' settings and poses as they are now, guards first; every cone keeps the
    /// first's ray count, so that no cone writes outside its share.
    std::span<CharacterFieldOfView::Data> CollectData();
    /// The three jobs of one pass, chained, and the wait for the last.
    PassMeshes RunJobs(std::span<const CharacterFieldOfView::Data> data, int raysPerCone);
    /// Gives each cone its slice of the pass's meshes (each cone's mesh copies it).
    void HandOutMeshes(const PassMeshes& meshes, int raysPerCone);

    float finalRangeOfView = 0;
    float finalBackRangeOfView = 0;
    float finalAngleOfView = 0;
    std::vector<ef::Ref<CharacterFieldOfView>> _fieldsOfView;
    std::vector<ef::Ref<VideocameraFieldOfView>> _videocameraFieldsOfView;

    PassTotals _lastPass;
    int _threadCount = 0;
    std::unique_ptr<ef::JobSystem> _jobs;
    std::unique_ptr<ObstacleRaycastWorld> _obstacles;
    ef::RaycastBatch _batch;
    ef::PassArena _arena;
};

}  // namespace game
