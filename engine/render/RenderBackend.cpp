/*
 * Keeps the GPU copies of meshes and textures in step with their CPU sides and skips redundant
 * binds, leaving the real work to the Do* hooks. The copies hang on the mesh or texture itself and
 * are refreshed lazily, when a draw or a bind needs them. Between BeginFrame and EndFrame the
 * counters gather in `_frame`, which EndFrame adds to `_total`.
 */
#include "engine/render/RenderBackend.h"

#include <algorithm>

namespace ef {

RenderBackend::~RenderBackend() = default;

void RenderBackend::BeginFrame(Vector2 screenSize) {
    _frame = {};
    _screen = screenSize;
    // 0 and -1 stand for nothing bound, so the first SetMaterial goes through.
    _boundMaterial = 0;
    _boundShader = -1;
    DoBeginFrame(screenSize);
}

void RenderBackend::BeginCamera(const CameraView& camera, const LightingSetup& lighting) {
    ++_frame.cameras;
    // A camera sets its own uniforms, so the next material must be bound again.
    _boundMaterial = 0;
    _boundShader = -1;
    DoBeginCamera(camera, lighting);
}

void RenderBackend::SetMaterial(const Material& material) {
    if (material.Id() == _boundMaterial) return;
    const bool shaderChanged = material.GetShader().Index() != _boundShader;
    _boundMaterial = material.Id();
    _boundShader = material.GetShader().Index();
    ++_frame.materialChanges;
    if (shaderChanged) ++_frame.shaderChanges;
    // Done before the hook, so that DoSetMaterial finds the texture's GPU copy up to date.
    if (material.GetMainTexture()) PrepareTexture(*material.GetMainTexture());
    DoSetMaterial(material, shaderChanged);
}

GpuMesh* RenderBackend::PrepareMesh(const Mesh& mesh) {
    if (mesh.VertexCount() == 0 || mesh.IndexCount() == 0 || !mesh.IndicesValid()) return nullptr;
    auto* gpu = mesh.Gpu().As<GpuMesh>(this);
    const bool fits = gpu && mesh.VertexCount() <= gpu->vertexCapacity && mesh.IndexCount() <= gpu->indexCapacity;
    if (!fits) {
        // A new mesh gets exactly its size (most never change); one that outgrows its
        // buffers gets half again what it needs, so a mesh that grows a little every
        // frame (the tentacle) reallocates rarely.
        const int v = gpu ? mesh.VertexCount() * 3 / 2 : mesh.VertexCount();
        const int i = gpu ? mesh.IndexCount() * 3 / 2 : mesh.IndexCount();
        mesh.Gpu().Reset(this, DoCreateMesh(v, i));
        gpu = static_cast<GpuMesh*>(mesh.Gpu().resource.get());
        gpu->vertexCapacity = v;
        gpu->indexCapacity = i;
        ++_frame.meshBuffersCreated;
    } else if (gpu->version == mesh.Version()) {
        return gpu;
    } else {
        ++_frame.meshBuffersUpdated;
    }
    // The submesh ranges follow the index data, so they are rebuilt just when it is copied: counts
    // of 6 and 12 give {0, 6} and {6, 12}.
    const bool indices = !fits || gpu->indexVersion != mesh.IndexVersion();
    if (indices) {
        gpu->submeshes.clear();
        int first = 0;
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            const int count = static_cast<int>(mesh.GetTriangles(s).size());
            gpu->submeshes.push_back({first, count});
            first += count;
        }
    }
    DoUpdateMesh(*gpu, mesh, indices);
    gpu->version = mesh.Version();
    gpu->indexVersion = mesh.IndexVersion();
    return gpu;
}

void RenderBackend::DrawMesh(const Mesh& mesh, int submesh, const Matrix4& model) {
    GpuMesh* gpu = PrepareMesh(mesh);
    if (!gpu || submesh < 0 || submesh >= static_cast<int>(gpu->submeshes.size())) return;
    const GpuMesh::Range& range = gpu->submeshes[submesh];
    if (range.count == 0) return;
    ++_frame.drawCalls;
    _frame.triangles += range.count / 3;
    DoDrawMesh(*gpu, range, model);
}

GpuResource* RenderBackend::PrepareTexture(const Texture& texture) {
    GpuResource* gpu = texture.Gpu().As<GpuResource>(this);
    if (!gpu) {
        texture.Gpu().Reset(this, DoCreateTexture(texture));
        gpu = texture.Gpu().resource.get();
        // Consumed here so that the next call does not upload again for it.
        texture.TakeFilterChanged();
        ++_frame.texturesCreated;
        // A fresh copy takes every texel, whatever was marked before.
        texture.TakeDirty();
        DoUploadTexture(*gpu, texture, {0, 0, texture.Width(), texture.Height()});
        ++_frame.textureUploads;
        return gpu;
    }
    const Texture::Region dirty = texture.TakeDirty();
    // A filter change alone reaches the hook with an empty region, so a backend must accept one.
    if (!dirty.Empty() || texture.TakeFilterChanged()) {
        DoUploadTexture(*gpu, texture, dirty);
        ++_frame.textureUploads;
    }
    return gpu;
}

void RenderBackend::DrawOverlay(const OverlayBatch& overlay) {
    if (overlay.Empty()) return;
    // Each command must carry a texture. Preparing them here means the hook finds their copies
    // current.
    for (auto& c : overlay.Commands()) PrepareTexture(*c.texture);
    _frame.drawCalls += static_cast<std::int64_t>(overlay.Commands().size());
    // The overlay uses its own program; whatever comes next must rebind.
    _boundMaterial = 0;
    _boundShader = -1;
    DoDrawOverlay(overlay);
}

void RenderBackend::EndFrame() {
    // Comes before the sum, so that counts a backend adds in its hook reach the total too.
    DoEndFrame();
    _total.Add(_frame);
}

}  // namespace ef
