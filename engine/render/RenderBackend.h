#pragma once
// Where the render system's draws go. The system culls and sorts on the CPU and then
// calls, per frame:
//   BeginFrame → (BeginCamera → SetMaterial/DrawMesh ...)* → DrawOverlay → EndFrame
// This base class keeps the bookkeeping every backend shares: it skips binding a
// material that is already bound, builds or updates a mesh's GPU copy only when the mesh
// changed (in place while it fits), and counts everything in RenderStats. Backends
// implement the Do* hooks: the GL backend draws, the null backend (headless runs,
// tests, benchmarks) only records. Main thread only.
#include <memory>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/OverlayBatch.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Texture.h"

namespace ef {

/// A camera's view as the backend needs it.
struct CameraView {
    Matrix4 view{1};
    Matrix4 projection{1};
    Matrix4 viewProjection{1};
    Vector3 position{0};
    int viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;  ///< pixels, bottom-left origin
    bool clearColor = true;
    bool clearDepth = true;
    Color background = Color(0.19f, 0.30f, 0.47f, 1);
};

/// The scene's lighting: one directional key light, a hemisphere of ambient light (the
/// sky's colour on faces turned up, the floor's bounce on faces turned down) and a fill
/// light from the side opposite the key, level with the horizon, so that faces turned
/// from the key still read.
struct LightingSetup {
    Vector3 direction = Vector3(0, -1, 0);  ///< where the light travels (world, unit)
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambient = Color(0.45f, 0.45f, 0.49f, 1);        ///< from above (the sky)
    Color groundAmbient = Color(0.30f, 0.29f, 0.29f, 1);  ///< from below (the floor's bounce)
    float fill = 0.5f;  ///< the fill light's strength, as a fraction of the key's
};

/// A mesh's GPU copy: how much it holds and which mesh version it has.
class GpuMesh : public GpuResource {
public:
    int vertexCapacity = 0;
    int indexCapacity = 0;
    std::uint64_t version = 0;
    std::uint64_t indexVersion = 0;
    struct Range {
        int first = 0, count = 0;
    };
    std::vector<Range> submeshes;  ///< where each submesh's indices sit
};

class RenderBackend {
public:
    virtual ~RenderBackend();
    /// True when draws reach a GPU.
    virtual bool HasGraphics() const = 0;

    void BeginFrame(Vector2 screenSize);
    void BeginCamera(const CameraView& camera, const LightingSetup& lighting);
    /// Binds a material; the same material bound twice in a row costs nothing.
    void SetMaterial(const Material& material);
    /// Draws one submesh with the bound material. A mesh with bad indices is skipped.
    void DrawMesh(const Mesh& mesh, int submesh, const Matrix4& model);
    /// The ui overlay, in submission order, over everything drawn so far.
    void DrawOverlay(const OverlayBatch& overlay);
    void EndFrame();

    const RenderStats& FrameStats() const { return _frame; }  ///< the frame being drawn / last drawn
    const RenderStats& TotalStats() const { return _total; }
    Vector2 ScreenSize() const { return _screen; }

protected:
    virtual void DoBeginFrame(Vector2 screenSize) {}
    virtual void DoBeginCamera(const CameraView& camera, const LightingSetup& lighting) {}
    virtual void DoSetMaterial(const Material& material, bool shaderChanged) {}
    /// A GPU copy with room for the given counts (no data yet).
    virtual std::unique_ptr<GpuMesh> DoCreateMesh(int vertexCapacity, int indexCapacity) = 0;
    /// Copies the mesh's data into `gpu` (indices too when `indices`).
    virtual void DoUpdateMesh(GpuMesh& gpu, const Mesh& mesh, bool indices) {}
    virtual void DoDrawMesh(const GpuMesh& gpu, const GpuMesh::Range& range, const Matrix4& model) {}
    virtual void DoDrawOverlay(const OverlayBatch& overlay) {}
    virtual void DoEndFrame() {}
    /// Texture hooks; PrepareTexture calls them.
    virtual std::unique_ptr<GpuResource> DoCreateTexture(const Texture& texture) = 0;
    virtual void DoUploadTexture(GpuResource& gpu, const Texture& texture, const Texture::Region& region) {}

    /// Makes sure the texture's GPU copy exists and holds its current texels.
    GpuResource* PrepareTexture(const Texture& texture);
    RenderStats& Counters() { return _frame; }

private:
    GpuMesh* PrepareMesh(const Mesh& mesh);

    RenderStats _frame, _total;
    Vector2 _screen{0};
    std::uint32_t _boundMaterial = 0;
    int _boundShader = -1;
};

}  // namespace ef
