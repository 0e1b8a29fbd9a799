#pragma once
// The render system. In the engine's Render phase, every frame:
//   1. for each enabled camera in depth order: cull the enabled renderers against its
//      view (layers and frustum), draw the opaque ones grouped by shader and material
//      (so objects sharing a material share one bind), then the transparent ones back
//      to front;
//   2. draw the frame's overlay (the ui) on top, then clear it;
//   3. report visibility changes against the main camera: OnBecameVisible /
//      OnBecameInvisible on the components of the objects whose renderers changed.
// The same CPU work runs on every backend; the null backend (the default, for headless
// runs and tests) only counts what it is asked to draw. A run that neither shows nor
// counts its frames (the headless game) can ask for culling only: then the main camera
// tests only the renderers whose objects hear about visibility, and nothing is drawn.
// The first use from a component creates the system in the current engine.
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/OverlayBatch.h"
#include "engine/render/RenderBackend.h"

namespace ef {

class Camera;
class GameObject;
class Light;
class Renderer;

struct RenderSettings {
    /// The ambient hemisphere and the fill light (see LightingSetup).
    Color ambient = Color(0.45f, 0.45f, 0.49f, 1);
    Color groundAmbient = Color(0.30f, 0.29f, 0.29f, 1);
    float fill = 0.5f;
    /// The light used when the scene has no enabled Light (from above, a little ahead).
    Vector3 defaultLightDirection = Vector3(0.3f, -0.85f, 0.42f);
    Color defaultLightColor = Color(1, 0.97f, 0.92f, 1);
    float defaultLightIntensity = 1.0f;
};

class RenderSystem final : public EngineSystem {
public:
    /// Systems that fill the overlay in their own Render() use a lower Order().
    static constexpr int SystemOrder = 1000;

    RenderSystem();
    explicit RenderSystem(std::shared_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    /// The current engine's render system, created on first use.
    static RenderSystem& Get();
    /// The current engine's render system if there is one (never creates it).
    static RenderSystem* Find();

    int Order() const override { return SystemOrder; }
    void Render() override;

    /// This frame's overlay; cleared after it is drawn.
    OverlayBatch& Overlay() { return _overlay; }

    /// Null puts the null backend back.
    void SetBackend(std::shared_ptr<RenderBackend> backend);
    RenderBackend& Backend() { return *_backend; }
    const std::shared_ptr<RenderBackend>& BackendPtr() const { return _backend; }
    RenderSettings& Settings() { return _settings; }
    /// Culling only (see the top): set before the first frame. Renderers whose objects
    /// have no visibility hook then always read as not visible.
    void SetCullOnly(bool cullOnly) { _cullOnly = cullOnly; }
    bool CullOnly() const { return _cullOnly; }
    /// What the backend was asked to draw in the last frame.
    const RenderStats& LastFrameStats() const { return _backend->FrameStats(); }

    Camera* MainCamera() const;
    /// Enabled cameras in drawing order.
    std::vector<Camera*> Cameras() const;
    const std::vector<Renderer*>& Renderers() const { return _renderers; }
    /// The light in force this frame (an enabled Light, or the settings' default).
    LightingSetup Lighting() const;

    // --- Registration (the components do this when enabled and disabled) ---
    void Register(Renderer* renderer);
    void Unregister(Renderer* renderer);
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(Light* light);
    void Unregister(Light* light);

private:
    struct DrawItem {
        const Material* material;
        const Mesh* mesh;
        const Renderer* renderer;
        int submesh;
        std::uint32_t group;  ///< opaque: the material's group in this pass
    };
    /// The opaque draws of one material in one camera pass.
    struct Group {
        std::uint64_t key;  ///< queue, shader, material: the drawing order of groups
        std::uint32_t count, start;
    };
    /// Transparent draws sort by these small keys, not the items.
    struct SortKey {
        std::uint64_t primary;    ///< queue, then farthest first
        std::uint64_t secondary;  ///< creation order of the renderer
        std::uint32_t item;
        bool operator<(const SortKey& o) const {
            if (primary != o.primary) return primary < o.primary;
            if (secondary != o.secondary) return secondary < o.secondary;
            return item < o.item;
        }
    };

    /// Fills `out` with what Cameras returns, reusing its memory.
    void CollectCameras(std::vector<Camera*>& out) const;
    void DrawCamera(Camera& camera, bool isMain);
    /// The main camera's visibility test of the renderers someone listens to.
    void CullWatched(const Camera& camera);
    /// Records a change of what the main camera sees of `renderer`.
    void NoteVisible(Renderer& renderer, bool seen);
    void CollectItems(Renderer& renderer, const Camera& camera, const Matrix4& view);
    void SubmitItems();
    void DispatchVisibility();
    static void SendVisibility(GameObject* object, bool visible);

    std::shared_ptr<RenderBackend> _backend;
    RenderSettings _settings;
    OverlayBatch _overlay;
    std::vector<Renderer*> _renderers;
    std::vector<Camera*> _cameras;  ///< enabled, in registration order
    std::vector<Camera*> _drawOrder;  ///< the frame's cameras by depth, kept so a frame does not allocate it
    std::vector<Light*> _lights;
    std::vector<DrawItem> _items;
    std::vector<std::uint32_t> _opaque;  ///< item indices, then in drawing order
    std::vector<Group> _groups;
    std::vector<std::uint32_t> _groupOrder, _ordered;
    std::vector<SortKey> _transparent;
    std::uint64_t _passStamp = 0;
    bool _cullOnly = false;
    std::vector<std::pair<Ref<GameObject>, bool>> _visibilityChanges;
};

}  // namespace ef
