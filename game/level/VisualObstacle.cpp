/*
 * Fades an obstacle's materials to a given alpha and later back to their original look. Awake
 * records each material with its shader and colour, and the two coroutines work on those lists.
 * Only one fade should write colours at a time, so each public call stops the opposite coroutine
 * before starting its own. Both begin from the current colours, so turning round halfway causes no
 * jump.
 */
#include "game/level/VisualObstacle.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderFieldCodecs.h"

namespace game {

EF_REGISTER_COMPONENT(VisualObstacle)

void VisualObstacle::Reflect(ef::TypeBuilder<VisualObstacle>& t) { t.Field("_renderers", &VisualObstacle::_renderers); }

void VisualObstacle::Awake() {
    if (_renderers.empty())
        if (ef::Renderer* own = GetComponent<ef::Renderer>()) _renderers.emplace_back(own);
    for (const auto& ref : _renderers) {
        ef::Renderer* renderer = ref.Get();
        if (!renderer) continue;
        // Own instances: fading one wall must not fade every wall sharing its material.
        for (auto& material : renderer->GetMaterials()) {
            if (!material) continue;
            // The three lists share one index, so a material goes into all of them or none. The
            // shader is kept as a plain pointer and must outlive this component.
            _materials.push_back(material);
            _defaultShaders.push_back(&material->GetShader());
            _defaultColors.push_back(material->GetColor());
        }
    }
}

void VisualObstacle::SetColorAlpha(float alpha, float fadingSpeed, const ef::Shader* transparentShader) {
    _makeDefaultAlpha.Stop();
    _makeTransparentAlpha.Start(alpha, fadingSpeed, transparentShader);
}

void VisualObstacle::RestoreAlpha(float restoringSpeed) {
    _makeTransparentAlpha.Stop();
    _makeDefaultAlpha.Start(restoringSpeed);
}

// The first material stands for all of them, and an obstacle without materials reads as opaque.
float VisualObstacle::CurrentAlpha() const { return _materials.empty() ? 1.0f : _materials.front()->GetColor().a; }

std::vector<ef::Color> VisualObstacle::CurrentColors() const {
    std::vector<ef::Color> colors;
    colors.reserve(_materials.size());
    for (const auto& material : _materials) colors.push_back(material->GetColor());
    return colors;
}

void VisualObstacle::Blend(const std::vector<ef::Color>& from, const std::vector<ef::Color>& to, float step) {
    // The last frame usually overshoots, for example 0.95 + 0.1 = 1.05; the cap makes the blend
    // end at the goal instead of passing it.
    const float t = std::min(step, 1.0f);
    for (size_t i = 0; i < _materials.size(); ++i) {
        const ef::Color& a = from[i];
        const ef::Color& b = to[i];
        _materials[i]->SetColor({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                                 a.a + (b.a - a.a) * t});
    }
}

ef::Routine VisualObstacle::MakeTransparentAlpha(float alpha, float speed, const ef::Shader* shader) {
    const std::vector<ef::Color> start = CurrentColors();
    std::vector<ef::Color> goal = start;
    // Only alpha differs between start and goal, so the other channels hold still during the fade.
    for (ef::Color& c : goal) c.a = alpha;
    if (shader)
        for (auto& material : _materials) material->SetShader(*shader);
    float step = 0;
    co_await ef::NextFrame();
    while (true) {
        // Speed is the share of the fade done per second: 2 takes half a second whatever the alpha
        // distance. It must be positive or the loop never ends.
        step += speed * ef::Time::DeltaTime();
        Blend(start, goal, step);
        if (step >= 1) co_return;
        co_await ef::NextFrame();
    }
}

ef::Routine VisualObstacle::MakeDefaultAlpha(float speed) {
    const std::vector<ef::Color> start = CurrentColors();
    float step = 0;
    co_await ef::NextFrame();
    while (true) {
        step += speed * ef::Time::DeltaTime();
        Blend(start, _defaultColors, step);
        if (step >= 1) break;
        co_await ef::NextFrame();
    }
    // The original shaders return only after the colours are fully back. A restore stopped midway
    // leaves the current shaders in place.
    for (size_t i = 0; i < _materials.size(); ++i) _materials[i]->SetShader(*_defaultShaders[i]);
}

}  // namespace game
