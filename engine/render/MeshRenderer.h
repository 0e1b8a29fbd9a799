#pragma once
// Draws the mesh of the MeshFilter on its object with the object's transform.
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace ef {

class MeshRenderer final : public Renderer {
    EF_COMPONENT(MeshRenderer, Renderer)
public:
    Bounds GetBounds() const override;
    const Mesh* GetRenderMesh() const override;

private:
    MeshFilter* Filter() const;

    mutable Ref<MeshFilter> _filter;
    // World bounds are recomputed only when the transform or the mesh changed.
    mutable Bounds _worldBounds;
    mutable const Mesh* _boundsMesh = nullptr;
    mutable std::uint64_t _boundsMeshVersion = 0;
    mutable std::uint64_t _boundsTransformVersion = 0;
};

}  // namespace ef
