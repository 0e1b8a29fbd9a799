#pragma once
// What a backend was asked to do: per frame, and summed over its life.
#include <cstdint>

namespace ef {

struct RenderStats {
    std::int64_t drawCalls = 0;        ///< meshes (submeshes) drawn, overlay commands included
    std::int64_t materialChanges = 0;  ///< material binds that differed from the one bound
    std::int64_t shaderChanges = 0;    ///< program switches (a subset of material changes)
    std::int64_t triangles = 0;
    std::int64_t meshBuffersCreated = 0;  ///< GPU buffers (re)allocated for a mesh
    std::int64_t meshBuffersUpdated = 0;  ///< new data copied into existing buffers
    std::int64_t texturesCreated = 0;
    std::int64_t textureUploads = 0;      ///< changed texel rectangles copied up
    std::int64_t cameras = 0;

    void Add(const RenderStats& o) {
        drawCalls += o.drawCalls;
        materialChanges += o.materialChanges;
        shaderChanges += o.shaderChanges;
        triangles += o.triangles;
        meshBuffersCreated += o.meshBuffersCreated;
        meshBuffersUpdated += o.meshBuffersUpdated;
        texturesCreated += o.texturesCreated;
        textureUploads += o.textureUploads;
        cameras += o.cameras;
    }
};

}  // namespace ef
