#pragma once
// One vision cone drawn on the main thread for the object it sits on, as a visual aid
// beside the batched guard cones: the same fan of front rays at the front range and
// around rays at a short range all round, plus extra vertices placed at obstacle edges.
// Where two neighbouring rays disagree (one hits and one does not, or their hit
// distances jump), a few bisection casts between them walk towards the edge and the
// last cast on each side is added to the fan, so wall corners read sharp instead of
// being cut by the straight line between two sparse rays.
//
// Every ray is a Bullet query, so this is for one cone only; nothing else depends on it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace game {

/// The colours this view was meant to switch between; it keeps the one it has.
enum class FOWMaterial { calm = 0, attention = 1, alarm = 2 };

class FieldOfViewTest : public ef::Behaviour {
    EF_COMPONENT(FieldOfViewTest, ef::Behaviour)
public:
    /// The end of one ray.
    struct ViewCastInfo {
        ViewCastInfo() = default;
        ViewCastInfo(bool hitted, const ef::Vector3& point, float distance, float angle)
            : Hitted(hitted), Point(point), Distance(distance), Angle(angle) {}
        bool Hitted = false;
        ef::Vector3 Point{0};  ///< world end point
        float Distance = 0;
        float Angle = 0;  ///< world yaw of the ray, degrees
    };
    /// The last casts found on either side of an edge; zero where a side was never reached.
    struct EdgeInfo {
        EdgeInfo() = default;
        EdgeInfo(const ef::Vector3& pointA, const ef::Vector3& pointB) : PointA(pointA), PointB(pointB) {}
        ef::Vector3 PointA{0};
        ef::Vector3 PointB{0};
    };

    static void Reflect(ef::TypeBuilder<FieldOfViewTest>& t);

    void Start() override;
    void LateUpdate() override;

    /// One horizontal ray from the object at world yaw `globalAngle` degrees.
    ViewCastInfo ViewCast(float globalAngle, float viewRadius) const;
    /// Bisects between two rays whose results differ.
    EdgeInfo FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast, float range) const;
    /// Casts both fans and rebuilds the mesh.
    void DrawFieldOfView();
    /// Kept for the colour calls other views take; this one never changes colour.
    void SetFOVColor(FOWMaterial) {}

    const std::vector<ef::Vector3>& ViewPoints() const { return _viewPoints; }
    const std::shared_ptr<ef::Mesh>& GetMesh() const { return _FOWMesh; }

    ef::Ref<ef::MeshFilter> _FOWMeshFilter;
    float _meshResolution = 0.5f;
    int _edgeResolveIterations = 4;
    float _edgeDstThreshold = 0.5f;
    float _rangeOfView = 8;
    float _aroundAreaOfView = 1.5f;
    float _angleOfView = 90;
    int _targetMask = 0;
    int _obstacleMask = 0;

private:
    /// Bad settings are reported once, naming the object and the field, and replaced by
    /// values that still draw a cone.
    void CheckSettings();
    /// Casts one fan of `steps` + 1 rays from `startAngle` over `spanAngle` degrees and
    /// appends its points, with the edge points between rays that disagree.
    void CastFan(float startAngle, float spanAngle, int steps, float range);
    bool IsEdge(const ViewCastInfo& previous, const ViewCastInfo& current) const;
    void BuildMesh();

    std::vector<ef::Vector3> _viewPoints;
    std::shared_ptr<ef::Mesh> _FOWMesh;
    ef::Ref<ef::Renderer> _FOWRenderer;
    float _leftoverAngleOfView = 270;
    bool _started = false;
};

}  // namespace game
