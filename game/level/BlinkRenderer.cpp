/*
 * StartBlink runs one Pulse coroutine per material, and each repeats a fade to white, a fade back
 * and a pause until StopBlink ends them. SetRenderer has to come first: it fills _colors, index
 * for index with the renderer's materials, and both the pulses and the restore read from it. One
 * start delay is drawn per StartBlink and shared, so a prop's materials blink together.
 */
#include "game/level/BlinkRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

EF_REGISTER_COMPONENT(BlinkRenderer)

void BlinkRenderer::Reflect(ef::TypeBuilder<BlinkRenderer>& t) {
    t.Field("_randomizeBlinkStartDelay", &BlinkRenderer::_randomizeBlinkStartDelay)
        .Field("_blinkDuration", &BlinkRenderer::_blinkDuration)
        .Field("_blinkDelay", &BlinkRenderer::_blinkDelay)
        .Field("_renderer", &BlinkRenderer::_renderer);
}

void BlinkRenderer::SetRenderer(ef::Renderer* renderer) {
    _renderer = renderer;
    _colors.clear();
    if (!renderer) return;
    // An empty material slot still gets an entry, which keeps the indexes aligned.
    for (const auto& material : renderer->GetMaterials()) _colors.push_back(material ? material->GetColor() : ef::Color::White());
}

void BlinkRenderer::StartBlink() {
    if (_isBlinking) return;
    StopAllCoroutines();
    const float delay = _randomizeBlinkStartDelay.Value();
    if (ef::Renderer* renderer = _renderer.Get()) {
        const auto materials = renderer->GetMaterials();
        for (size_t i = 0; i < materials.size() && i < _colors.size(); ++i)
            if (materials[i]) StartCoroutine(Pulse(materials[i], _colors[i], delay));
    }
    _isBlinking = true;
}

void BlinkRenderer::StopBlink() {
    if (!_isBlinking) return;
    // Stopping can catch a pulse part-way to white, so the recorded colours are written back
    // below.
    StopAllCoroutines();
    if (ef::Renderer* renderer = _renderer.Get()) {
        const auto materials = renderer->GetMaterials();
        for (size_t i = 0; i < materials.size() && i < _colors.size(); ++i)
            if (materials[i]) materials[i]->SetColor(_colors[i]);
    }
    _isBlinking = false;
}

ef::Routine BlinkRenderer::Fade(ef::Material& material, ef::Color from, ef::Color to, float seconds) {
    // The floor keeps the division below finite when the blink duration is zero.
    const float half = std::max(seconds, 0.001f);
    for (float t = 0; t <= 1;) {
        // A 0.3 s fade at a 0.02 s fixed step adds about 0.067 each time, some 15 steps. The last
        // one may pass 1, and the clamp then lands it exactly on the target colour.
        t += ef::Time::FixedDeltaTime() / half;
        material.SetColor(ef::Color::Lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
        co_await ef::WaitForFixedUpdate{};
    }
}

// The coroutine holds the material by shared pointer, which keeps the reference passed to Fade
// valid across its waits.
ef::Routine BlinkRenderer::Pulse(std::shared_ptr<ef::Material> material, ef::Color color, float startDelay) {
    co_await ef::WaitForSecondsRealtime(FirstPulseWait);
    co_await ef::WaitForSecondsRealtime(startDelay);
    const ef::Color white = ef::Color::White();
    while (true) {
        const float half = _blinkDuration * 0.5f;
        co_await Fade(*material, color, white, half);
        material->SetColor(white);
        co_await Fade(*material, white, color, half);
        co_await ef::WaitForSeconds(_blinkDelay);
    }
}

}  // namespace game
