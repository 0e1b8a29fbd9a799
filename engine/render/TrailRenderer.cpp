/*
 * Records where the object has been and turns those points into a ribbon facing the camera.
 * LateUpdate drops expired points, adds a new one after enough movement and refreshes the bounds.
 * For each camera, PrepareForCamera rebuilds the vertices from the recorded points plus a
 * temporary one at the object's current position, so the ribbon reaches the object between
 * recordings.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"

namespace ef {

EF_REGISTER_COMPONENT(TrailRenderer)

namespace {
const std::shared_ptr<Material>& DefaultTrailMaterial() {
    static const auto m = Material::Create(Shader::Particles(), Color::White(), "Default Trail");
    return m;
}
}  // namespace

TrailRenderer::TrailRenderer() { SetSharedMaterial(DefaultTrailMaterial()); }

void TrailRenderer::Clear() {
    _points.clear();
    _mesh.Clear();
    _bounds = {};
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail switched back on starts where the object is now, not where it was.
    Clear();
}

void TrailRenderer::LateUpdate() { Record(); }

void TrailRenderer::Record() {
    const double now = Time::TimeSinceStart();
    std::erase_if(_points, [&](const Point& p) { return now - p.time >= _time; });
    const Vector3 here = GetTransform()->GetPosition();
    // Distance is measured from the last recorded point, so slow movement adds up: with a minimum
    // of 0.1 and steps of 0.04, the third step records a point.
    if (_emitting && (_points.empty() || glm::distance(_points.back().position, here) >= _minVertexDistance))
        _points.push_back({here, now});
    if (_points.empty()) {
        _bounds = {};
        return;
    }
    // Starting from the current position keeps the unrecorded head inside the box; the widths then
    // leave room for the ribbon's sides.
    _bounds = Bounds(here, Vector3(0));
    for (auto& p : _points) _bounds.Encapsulate(p.position);
    _bounds.Expand(std::max(_startWidth, _endWidth));
}

bool TrailRenderer::HeadIsNew() const {
    return _emitting &&
           (_points.empty() || glm::distance(_points.back().position, GetTransform()->GetPosition()) > 1e-5f);
}

// Must agree with LivePoints without copying the list: one recorded point is enough once the
// object has moved away from it while emitting.
bool TrailRenderer::HasGeometry() const { return !_points.empty() && _points.size() + (HeadIsNew() ? 1 : 0) >= 2; }

std::vector<TrailRenderer::Point> TrailRenderer::LivePoints() const {
    std::vector<Point> pts = _points;
    if (HeadIsNew()) pts.push_back({GetTransform()->GetPosition(), Time::TimeSinceStart()});
    return pts;
}

void TrailRenderer::PrepareForCamera(const Camera& camera) {
    const std::vector<Point> pts = LivePoints();
    const size_t n = pts.size();
    if (n < 2) {
        _mesh.Clear();
        return;
    }
    const double now = Time::TimeSinceStart();
    const Vector3 eye = camera.GetTransform()->GetPosition();
    _vertices.resize(n * 2);
    _uvs.resize(n * 2);
    _colors.resize(n * 2);
    std::vector<Vector3>& v = _vertices;
    std::vector<Vector2>& uv = _uvs;
    std::vector<Color>& c = _colors;
    for (size_t i = 0; i < n; ++i) {
        // Inner points take their direction from both neighbours, which smooths corners; the two
        // ends use their single neighbour.
        const Vector3 along = Math::Normalized(pts[std::min(i + 1, n - 1)].position - pts[i > 0 ? i - 1 : 0].position);
        Vector3 side = Math::Normalized(glm::cross(along, eye - pts[i].position));
        // The cross product vanishes when the trail points straight at the eye, so the camera's
        // right axis supplies a width direction.
        if (side == Vector3(0)) side = camera.GetTransform()->Right();
        // 0 at the object, 1 at a point about to expire.
        const float age = _time > 0 ? std::clamp(float((now - pts[i].time) / _time), 0.0f, 1.0f) : 1.0f;
        // With widths 1 to 0 and age 0.5, the full width is 0.5 and each side moves out by 0.25.
        const float half = 0.5f * (_startWidth + (_endWidth - _startWidth) * age);
        v[i * 2] = pts[i].position - side * half;
        v[i * 2 + 1] = pts[i].position + side * half;
        const float u = float(i) / float(n - 1);
        uv[i * 2] = {u, 1};
        uv[i * 2 + 1] = {u, 0};
        c[i * 2] = c[i * 2 + 1] = Color::Lerp(_startColor, _endColor, age);
    }
    // Has to be read before SetVertices replaces the old count.
    const bool sameCount = _mesh.VertexCount() == static_cast<int>(v.size());
    _mesh.SetVertices(v);
    _mesh.SetUVs(uv);
    _mesh.SetColors(c);
    // The strip's indices depend only on the number of points.
    if (sameCount) return;
    std::vector<std::uint32_t> idx;
    idx.reserve((n - 1) * 6);
    // Two triangles join each pair of neighbouring points: 3 points give 6 vertices and 12
    // indices.
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t a = i * 2, b = a + 1, d = a + 2, e = a + 3;
        idx.insert(idx.end(), {a, b, e, a, e, d});
    }
    _mesh.SetTriangles(std::span<const std::uint32_t>(idx));
}

}  // namespace ef
