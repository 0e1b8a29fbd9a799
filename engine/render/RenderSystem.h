#pragma once
// The render system: in the engine's Render phase it culls, sorts and submits the
// scene's renderers to a backend, then draws the frame's overlay (the ui) on top.
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/render/OverlayBatch.h"

namespace ef {

class RenderSystem final : public EngineSystem {
public:
    /// Systems that fill the overlay in their own Render() use a lower Order().
    static constexpr int SystemOrder = 1000;

    RenderSystem();
    ~RenderSystem() override;

    /// The current engine's render system, created on first use.
    static RenderSystem& Get();

    int Order() const override { return SystemOrder; }
    void Render() override;

    /// This frame's overlay; cleared after it is drawn.
    OverlayBatch& Overlay() { return _overlay; }

private:
    OverlayBatch _overlay;
};

}  // namespace ef
