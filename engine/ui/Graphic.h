#pragma once
// Base of everything drawn on a canvas (images, texts, lines). A graphic builds its
// triangles in its rectangle's space when it changes (PopulateMesh) and the ui system
// submits them every frame, transformed to the screen and coloured by the graphic's
// colour, its transition tint and the alpha of the canvas groups above it.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/OverlayBatch.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiWalkState.h"

namespace ef {

class Canvas;
class RectTransform;
class Texture;

class Graphic : public Behaviour {
    EF_COMPONENT(Graphic, Behaviour)
public:
    static void Reflect(TypeBuilder<Graphic>& t);

    void Awake() override;

    const Color& GetColor() const { return _color; }
    virtual void SetColor(const Color& color) { _color = color; }
    /// Hit by the pointer (the element under it that receives the events).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    /// A colour multiplied on top of the colour, set by buttons for their pressed and
    /// disabled looks so that it never fights colour tweens.
    const Color& GetTint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    /// The triangles must be built again before the next draw.
    void SetVerticesDirty() { _meshDirty = true; }
    /// Times this graphic built its triangles (texts count their layouts here).
    int MeshBuilds() const { return _meshBuilds; }

    // --- Used by the ui system ---
    /// Rebuilds the triangles if needed (for rectangle `rect`), then appends them in
    /// screen space, faded by `state`'s alpha and clipped to `clip`.
    void Submit(OverlayBatch& batch, const UiWalkState& state, const Rect& rect,
                const std::optional<OverlayBatch::Scissor>& clip);
    /// The local mesh, rebuilt if needed (for tests and tools).
    const UiMesh& Mesh();
    /// The pointer at `screenPoint` hits this graphic.
    virtual bool HitTest(Vector2 screenPoint) const;

protected:
    /// Build the triangles for rectangle `rect` (node space).
    virtual void PopulateMesh(UiMesh& mesh, const Rect& rect) = 0;
    /// The texture the triangles sample (null: plain white).
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }
    /// True when the mesh must be rebuilt for reasons of its own (a font atlas reset).
    virtual bool NeedsRebuild() const { return false; }
    /// Screen pixels per canvas unit: the ui system's walk tells it; else looked up.
    float CanvasScale() const;

    Color _color = Color::White();
    bool _raycastTarget = true;

private:
    void EnsureMesh(const Rect& rect);

    float _walkScale = 0;  ///< the scale of the last walk (0: not drawn yet)
    Color _tint = Color::White();
    UiMesh _mesh;
    Rect _meshRect{0, 0, -1, -1};
    bool _meshDirty = true;
    int _meshBuilds = 0;

    // The last screen-space copy, reused while nothing it depends on has changed.
    std::vector<OverlayBatch::Vertex> _screen;
    uint64_t _screenTransformVersion = 0;
    int _screenMeshBuild = -1;
    Color _screenColor{-1, -1, -1, -1};
};

}  // namespace ef
