#pragma once
// A ribbon left behind a moving object: a point is recorded whenever the object has
// moved `_minVertexDistance` from the last one; points older than `_time` seconds are
// dropped. The ribbon faces the camera, narrowing from `_startWidth` at the object to
// `_endWidth` at the oldest point, and fades from `_startColor` to `_endColor`.
// Points are taken after the LateUpdate hooks (so the object has moved for the frame)
// in scaled time. Turning `emitting` off keeps the ribbon fading without new points.
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace ef {

class TrailRenderer final : public Renderer {
    EF_COMPONENT(TrailRenderer, Renderer)
public:
    TrailRenderer();
    static void Reflect(TypeBuilder<TrailRenderer>& t) {
        t.Field("_time", &TrailRenderer::_time)
            .Field("_startWidth", &TrailRenderer::_startWidth)
            .Field("_endWidth", &TrailRenderer::_endWidth)
            .Field("_startColor", &TrailRenderer::_startColor)
            .Field("_endColor", &TrailRenderer::_endColor)
            .Field("_minVertexDistance", &TrailRenderer::_minVertexDistance)
            .Field("_emitting", &TrailRenderer::_emitting);
    }

    void SetTime(float seconds) { _time = seconds; }
    void SetWidths(float start, float end) { _startWidth = start; _endWidth = end; }
    void SetColors(const Color& start, const Color& end) { _startColor = start; _endColor = end; }
    void SetMinVertexDistance(float d) { _minVertexDistance = d; }
    bool IsEmitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    /// Forgets every point (a pooled projectile reused elsewhere).
    void Clear();
    /// Recorded points, oldest first (the object's current position is not among them).
    int PositionCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int i) const { return _points.at(i).position; }

    Bounds GetBounds() const override { return _bounds; }
    const Mesh* GetRenderMesh() const override { return HasGeometry() ? &_mesh : nullptr; }
    bool HasGeometry() const override;
    Matrix4 GetRenderMatrix() const override { return Matrix4(1); }
    void PrepareForCamera(const Camera& camera) override;

    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        double time;  ///< when recorded, scaled seconds
    };
    void Record();
    /// Whether the object's current position counts as a point beyond the recorded ones.
    bool HeadIsNew() const;
    std::vector<Point> LivePoints() const;  ///< recorded points plus the head

    float _time = 1.0f;
    float _startWidth = 0.2f, _endWidth = 0.0f;
    Color _startColor = Color::White(), _endColor = Color(1, 1, 1, 0);
    float _minVertexDistance = 0.1f;
    bool _emitting = true;

    std::vector<Point> _points;
    Mesh _mesh{"Trail"};
    // Per-camera vertex streams, kept so a frame reuses the last one's storage.
    std::vector<Vector3> _vertices;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    Bounds _bounds;
};

}  // namespace ef
