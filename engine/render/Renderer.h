#pragma once
// Base of everything the render system draws: mesh renderers, particle systems, trails.
// A renderer holds one material per submesh (slot i draws submesh i; slots beyond the
// mesh's submeshes are ignored, submeshes without a slot are not drawn).
//
// Shared versus own materials: GetSharedMaterial()/SetSharedMaterial() work on the
// material as given (changing it changes every renderer sharing it); GetMaterial()
// first replaces the slot by a copy that belongs to this renderer alone and returns
// that copy (made once; later calls return the same one).
//
// Visibility: every frame the render system tests the renderer's world bounds against
// the main camera; when the result changes, OnBecameVisible / OnBecameInvisible run on
// the enabled components of the renderer's object, after the frame is drawn. A renderer
// that is disabled or deactivated while visible reports invisible at the next frame.
// When the render system only culls (a headless run), only renderers whose objects
// have a visibility hook are tested; the others read as not visible.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFieldCodecs.h"

namespace ef {

struct CameraView;
class Camera;
class RenderSystem;

class Renderer : public Component {
    EF_COMPONENT(Renderer, Component)
public:
    Renderer();
    ~Renderer() override;
    static void Reflect(TypeBuilder<Renderer>& t) { t.Field("_materials", &Renderer::_materials); }

    // --- Materials ---
    /// Slot 0 (null when there is none).
    std::shared_ptr<Material> GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// Slot 0 as this renderer's own copy (made on first call). Null without a slot 0.
    std::shared_ptr<Material> GetMaterial();
    /// Every slot as this renderer's own copy.
    std::vector<std::shared_ptr<Material>> GetMaterials();
    /// Assigns slot 0 as given (it is then shared, not owned).
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { SetSharedMaterials(std::move(materials)); }

    // --- Visibility ---
    /// Seen by the main camera at the last rendered frame.
    bool IsVisible() const { return _visible; }
    /// World-space box around what is drawn (empty when nothing is).
    virtual Bounds GetBounds() const = 0;

    // --- For the render system ---
    /// The geometry to draw, or null for nothing this frame.
    virtual const Mesh* GetRenderMesh() const = 0;
    /// Whether there is anything to draw (renderers that build their mesh per camera
    /// answer before building it).
    virtual bool HasGeometry() const {
        const Mesh* m = GetRenderMesh();
        return m && m->VertexCount() > 0;
    }
    /// Object-to-world matrix of GetRenderMesh()'s vertices.
    virtual Matrix4 GetRenderMatrix() const;
    /// Called for each camera that will draw this renderer, before its draw (billboards
    /// face that camera here).
    virtual void PrepareForCamera(const Camera& camera) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    std::vector<std::shared_ptr<Material>> _materials;
    /// Per slot: the material there is this renderer's own copy. Not reflected: a clone
    /// starts by sharing its original's materials.
    std::vector<bool> _ownSlots;
    bool OwnsSlot(size_t i) const { return i < _ownSlots.size() && _ownSlots[i]; }
    void MakeOwn(size_t i);
    bool _visible = false;
    int _systemIndex = -1;  ///< position in the render system's list while registered
};

}  // namespace ef
