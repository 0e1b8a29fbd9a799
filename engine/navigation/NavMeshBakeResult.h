#pragma once

#include <memory>
#include <string>

namespace ef {

class NavMesh;

/// What NavMesh::Bake and NavMesh::LoadOrBake hand back. Include NavMesh.h to use it.
struct NavMeshBakeResult {
    std::unique_ptr<NavMesh> Mesh; ///< null when no mesh could be made
    bool FromCache = false;        ///< the mesh was read from the baked file instead of baked
    /// Why there is no mesh, or a remark about the cache (why it was rebuilt, that it could not
    /// be written). Empty when all went as expected.
    std::string Message;

    explicit operator bool() const { return Mesh != nullptr; }
};

} // namespace ef
