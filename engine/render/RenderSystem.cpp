#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"

namespace ef {

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() {
    Engine& engine = Engine::Current();
    if (auto* s = engine.GetSystem<RenderSystem>()) return *s;
    return *engine.CreateSystem<RenderSystem>();
}

void RenderSystem::Render() {
    _overlay.Clear();
}

}  // namespace ef
