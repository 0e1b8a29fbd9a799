/*
 * Keeps two caches for a drawn element: the local mesh, refreshed by EnsureMesh, and its
 * screen-space copy, refreshed by Submit. A new mesh raises _meshBuilds, which tells Submit that
 * the copy is stale, while a moved transform or a changed colour renews only the copy.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ef {

EF_REGISTER_COMPONENT(Graphic)

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("_color", &Graphic::_color).Field("_raycastTarget", &Graphic::_raycastTarget);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return GetGameObject()->GetComponentInParent<Canvas>(); }

float Graphic::CanvasScale() const {
    if (_walkScale > 0) return _walkScale;
    Canvas* canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void Graphic::EnsureMesh(const Rect& rect) {
    // Scale is not compared here, so a subclass whose mesh depends on CanvasScale has to report a
    // change through NeedsRebuild or SetVerticesDirty.
    if (!_meshDirty && rect == _meshRect && !NeedsRebuild()) return;
    _mesh.Clear();
    PopulateMesh(_mesh, rect);
    _meshRect = rect;
    _meshDirty = false;
    ++_meshBuilds;
}

const UiMesh& Graphic::Mesh() {
    RectTransform* rt = GetRectTransform();
    EnsureMesh(rt ? rt->GetRect() : Rect());
    return _mesh;
}

bool Graphic::HitTest(Vector2 screenPoint) const {
    RectTransform* rt = GetRectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

void Graphic::Submit(OverlayBatch& batch, const UiWalkState& state, const Rect& rect,
                     const std::optional<OverlayBatch::Scissor>& clip) {
    // Set before EnsureMesh, because PopulateMesh may ask for CanvasScale.
    _walkScale = state.scale;
    EnsureMesh(rect);
    float groupAlpha = state.alpha;
    if (_mesh.Empty()) return;
    Color c = _color * _tint;
    c.a *= groupAlpha;
    // Colour alpha 0.5 under group alpha 0.5 gives 0.25; at zero nothing is submitted.
    if (c.a <= 0) return;
    const Transform* t = GetTransform();
    uint64_t version = t->Version();
    if (version != _screenTransformVersion || _meshBuilds != _screenMeshBuild || !(c == _screenColor)) {
        const Matrix4& m = t->LocalToWorldMatrix();
        _screen.resize(_mesh.vertices.size());
        for (size_t i = 0; i < _mesh.vertices.size(); ++i) {
            const UiVertex& v = _mesh.vertices[i];
            OverlayBatch::Vertex& out = _screen[i];
            // The matrix is indexed column first with the translation in m[3]; mesh points have no
            // z, so m[2] drops out.
            out.position = {m[0][0] * v.position.x + m[1][0] * v.position.y + m[3][0],
                            m[0][1] * v.position.x + m[1][1] * v.position.y + m[3][1]};
            out.uv = v.uv;
            // An overriding vertex keeps its own rgb but still fades with the graphic.
            out.color = v.overrideRgb ? Color(v.color.r, v.color.g, v.color.b, v.color.a * c.a)
                                      : v.color * c;
        }
        _screenTransformVersion = version;
        _screenMeshBuild = _meshBuilds;
        _screenColor = c;
    }
    batch.AddTriangles(_screen, MainTexture(), clip);
}

}  // namespace ef
