/*
 * Finds the mesh through the sibling filter and caches its world-space box, which is rebuilt only
 * when the mesh or transform differs from last time.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace ef {

EF_REGISTER_COMPONENT(MeshRenderer)

MeshFilter* MeshRenderer::Filter() const {
    // The lookup runs only while the reference is empty, and is retried on later calls if no
    // filter was found.
    if (!_filter) _filter = Ref<MeshFilter>(GetComponent<MeshFilter>());
    return _filter.Get();
}

const Mesh* MeshRenderer::GetRenderMesh() const {
    MeshFilter* f = Filter();
    return f ? f->GetMesh().get() : nullptr;
}

Bounds MeshRenderer::GetBounds() const {
    const Mesh* mesh = GetRenderMesh();
    if (!mesh) return Bounds(GetTransform()->GetPosition(), Vector3(0));
    const std::uint64_t tv = GetTransform()->Version();
    // The pointer is compared as well as the version, since two different meshes can share a
    // version number.
    if (mesh != _boundsMesh || mesh->Version() != _boundsMeshVersion || tv != _boundsTransformVersion) {
        _worldBounds = mesh->GetBounds().Transformed(GetTransform()->LocalToWorldMatrix());
        _boundsMesh = mesh;
        _boundsMeshVersion = mesh->Version();
        _boundsTransformVersion = tv;
    }
    return _worldBounds;
}

}  // namespace ef
