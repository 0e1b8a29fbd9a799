#pragma once
// The headless backend: no GPU. It keeps the bookkeeping of RenderBackend (draw calls,
// material changes, mesh buffers made and updated) so tests and benchmarks can see what
// a real backend would have been asked to do.
#include "engine/render/RenderBackend.h"

namespace ef {

class NullRenderBackend final : public RenderBackend {
public:
    bool HasGraphics() const override { return false; }

protected:
    std::unique_ptr<GpuMesh> DoCreateMesh(int, int) override { return std::make_unique<GpuMesh>(); }
    std::unique_ptr<GpuResource> DoCreateTexture(const Texture&) override { return std::make_unique<GpuResource>(); }
};

}  // namespace ef
