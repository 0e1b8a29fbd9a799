/*
 * Casts a ring of rays around the object every frame and turns their end points into a triangle
 * fan mesh. Start repairs the settings and creates the mesh, and LateUpdate then redraws it.
 * DrawFieldOfView runs CastFan for the front and again for the rest of the circle, both appending
 * to _viewPoints, and BuildMesh joins those points in the order they were added. That order must
 * therefore follow the angle, edge points included.
 */
#include "game/vision/FieldOfViewTest.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Physics.h"
#include "game/vision/AngleOfViewCheck.h"
#include "game/vision/CharacterFieldOfView.h"

namespace game {

EF_REGISTER_COMPONENT(FieldOfViewTest)

namespace {

using ef::Math::Pi;

}  // namespace

void FieldOfViewTest::Reflect(ef::TypeBuilder<FieldOfViewTest>& t) {
    t.Field("_FOWMeshFilter", &FieldOfViewTest::_FOWMeshFilter)
        .Field("_meshResolution", &FieldOfViewTest::_meshResolution)
        .Field("_edgeResolveIterations", &FieldOfViewTest::_edgeResolveIterations)
        .Field("_edgeDstThreshold", &FieldOfViewTest::_edgeDstThreshold)
        .Field("_rangeOfView", &FieldOfViewTest::_rangeOfView)
        .Field("_aroundAreaOfView", &FieldOfViewTest::_aroundAreaOfView)
        .Field("_angleOfView", &FieldOfViewTest::_angleOfView)
        .Field("_targetMask", &FieldOfViewTest::_targetMask)
        .Field("_obstacleMask", &FieldOfViewTest::_obstacleMask);
}

void FieldOfViewTest::Start() {
    // Must come first: the leftover angle below and the ray counts are worked out from these
    // settings.
    CheckSettings();
    _FOWMesh = std::make_shared<ef::Mesh>("FOW Mesh");
    if (_FOWMeshFilter) {
        _FOWMeshFilter->SetMesh(_FOWMesh);
        _FOWMeshFilter->GetGameObject()->SetName("FOW Mesh");
        _FOWRenderer = ef::Ref<ef::Renderer>(_FOWMeshFilter->GetComponent<ef::Renderer>());
    } else {
        ef::Log::Error("FieldOfViewTest on '" + GetGameObject()->GetName() +
                       "': _FOWMeshFilter is not set; the cone is computed but not drawn");
    }
    // The two fans together make a full circle: a front angle of 90 leaves 270 for the around
    // rays.
    _leftoverAngleOfView = 360 - _angleOfView;
    _started = true;
}

void FieldOfViewTest::CheckSettings() {
    const std::string where = "FieldOfViewTest on '" + GetGameObject()->GetName() + "': ";
    // Replaces a value that is zero, negative, infinite or not a number, and logs the old value
    // before it is overwritten.
    auto positive = [&](float& value, const char* field, const char* what, float fallback) {
        if (ef::Math::PositiveFinite(value)) return;
        ef::Log::Error(where + field + " must be " + what + ", not " + std::to_string(value) + "; using " +
                       std::to_string(fallback));
        value = fallback;
    };
    positive(_meshResolution, "_meshResolution", "a positive number of rays per degree", 0.5f);
    positive(_rangeOfView, "_rangeOfView", "a positive distance in metres", 8.0f);
    positive(_aroundAreaOfView, "_aroundAreaOfView", "a positive distance in metres", 1.5f);
    if (_edgeResolveIterations <= 0) {
        ef::Log::Error(where + "_edgeResolveIterations must be a positive number of bisection steps, not " +
                       std::to_string(_edgeResolveIterations) + "; using 4");
        _edgeResolveIterations = 4;
    }
    // Past a few dozen halvings the angle step is below float precision; more only costs rays.
    _edgeResolveIterations = std::min(_edgeResolveIterations, 24);
    if (!(std::isfinite(_edgeDstThreshold) && _edgeDstThreshold >= 0)) {
        ef::Log::Error(where + "_edgeDstThreshold must be a distance of 0 m or more, not " +
                       std::to_string(_edgeDstThreshold) + "; using 0.5");
        _edgeDstThreshold = 0.5f;
    }
    CheckAngleOfView(_angleOfView, where);
}

void FieldOfViewTest::LateUpdate() {
    // BuildMesh uses the mesh without a check, so nothing is drawn until Start has made it.
    if (_started) DrawFieldOfView();
}

// Yaw 0 looks along +Z and 90 along +X, level with the object's position. A miss returns the point
// at full range with the range as its distance, so two misses at one range always compare as
// equal.
FieldOfViewTest::ViewCastInfo FieldOfViewTest::ViewCast(float globalAngle, float viewRadius) const {
    const float r = globalAngle * Pi / 180.0f;
    const ef::Vector3 direction{std::sin(r), 0, std::cos(r)};
    const ef::Vector3 origin = GetTransform()->GetPosition();
    ef::RaycastHit hit;
    if (ef::Physics::Raycast(origin, direction, hit, viewRadius, _obstacleMask))
        return {true, hit.point, hit.distance, globalAngle};
    return {false, origin + direction * viewRadius, viewRadius, globalAngle};
}

// Halves the angle between the rays at each step. With rays at 10° and 12°, a corner at 11.3° and
// 4 steps, the probes are 11, 11.5, 11.25 and 11.375, so PointA comes from 11.25° and PointB from
// 11.375°, 2/16 of a degree apart.
FieldOfViewTest::EdgeInfo FieldOfViewTest::FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast,
                                                    float range) const {
    float a = minViewCast.Angle, b = maxViewCast.Angle;
    EdgeInfo edge;
    for (int i = 0; i < _edgeResolveIterations; ++i) {
        const float m = (a + b) / 2;
        const ViewCastInfo c = ViewCast(m, range);
        // Every probe is judged against the first ray, so the walk converges on the
        // first place the result changes.
        const bool sameSide = c.Hitted == minViewCast.Hitted &&
                              std::abs(minViewCast.Distance - c.Distance) <= _edgeDstThreshold;
        if (sameSide) {
            a = m;
            edge.PointA = c.Point;
        } else {
            b = m;
            edge.PointB = c.Point;
        }
    }
    return edge;
}

// Two misses are no edge. Two hits are one when their distances differ by more than the threshold:
// at 0.5, hits at 3 m and 3.4 m belong to one surface, hits at 3 m and 4 m do not.
bool FieldOfViewTest::IsEdge(const ViewCastInfo& previous, const ViewCastInfo& current) const {
    if (previous.Hitted != current.Hitted) return true;
    return previous.Hitted && std::abs(previous.Distance - current.Distance) > _edgeDstThreshold;
}

// `steps` must be at least 1, as it divides the span. A span of 90° in 45 steps gives rays 2°
// apart, 46 in all, because both ends are cast.
void FieldOfViewTest::CastFan(float startAngle, float spanAngle, int steps, float range) {
    const float step = spanAngle / static_cast<float>(steps);
    ViewCastInfo previous;
    for (int i = 0; i <= steps; ++i) {
        const ViewCastInfo current = ViewCast(startAngle + step * static_cast<float>(i), range);
        // The first ray has no neighbour to compare with.
        if (i > 0 && IsEdge(previous, current)) {
            // A side the bisection never reached stays at zero and adds nothing.
            const EdgeInfo edge = FindEdge(previous, current, range);
            if (edge.PointA != ef::Vector3(0)) _viewPoints.push_back(edge.PointA);
            if (edge.PointB != ef::Vector3(0)) _viewPoints.push_back(edge.PointB);
        }
        // Added after the edge points, which lie between the previous ray and this one, so the
        // outline never doubles back.
        _viewPoints.push_back(current.Point);
        previous = current;
    }
}

void FieldOfViewTest::DrawFieldOfView() {
    _viewPoints.clear();
    const float yaw = GetTransform()->GetEulerAngles().y;
    const int front = CharacterFieldOfView::Data::StepsCount(_angleOfView, _meshResolution);
    const int around = CharacterFieldOfView::Data::StepsCount(_leftoverAngleOfView, _meshResolution);
    CastFan(yaw - _angleOfView / 2, _angleOfView, front, _rangeOfView);
    // Starts where the front fan ended: at yaw 0 and a front angle of 90 the front runs from -45
    // to 45 and this one from 45 to 315, which is -45 again. Both border directions are cast once
    // at each range, which gives the outline its straight step between the ranges.
    CastFan(yaw + 180 - _leftoverAngleOfView / 2, _leftoverAngleOfView, around, _aroundAreaOfView);
    BuildMesh();
}

// Vertex 0 is the object's own origin and the view points follow from 1, in the object's local
// space. Four points give the triangles 0-1-2, 0-2-3 and 0-3-4, which is 3 × 4 − 3 = 9 indices.
void FieldOfViewTest::BuildMesh() {
    const size_t n = _viewPoints.size();
    std::vector<ef::Vector3> vertices(n + 1, ef::Vector3(0));
    const ef::Transform* node = GetTransform();
    for (size_t i = 0; i < n; ++i) vertices[i + 1] = node->InverseTransformPoint(_viewPoints[i]);
    std::vector<std::uint32_t> triangles;
    triangles.reserve(n >= 2 ? 3 * n - 3 : 0);
    // Written as a sum because n is unsigned: n − 2 would wrap round for fewer than two points.
    for (size_t i = 0; i + 2 <= n; ++i) {
        triangles.push_back(0);
        triangles.push_back(static_cast<std::uint32_t>(i + 1));
        triangles.push_back(static_cast<std::uint32_t>(i + 2));
    }
    _FOWMesh->Clear();
    _FOWMesh->SetVertices(vertices);
    _FOWMesh->SetTriangles(std::span<const std::uint32_t>(triangles));
    _FOWMesh->RecalculateNormals();
}

}  // namespace game
