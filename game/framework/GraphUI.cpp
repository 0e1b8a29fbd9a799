/*
 * Keeps the samples, derives bounds and labels from them, and draws the line as one quad per pair
 * of neighbouring points. SetValues and SetCustomBorders refresh the labels at once and mark the
 * vertices dirty, leaving the mesh to PopulateMesh. Labels and mesh both read Bounds, so the
 * figures shown match the scale drawn.
 */
#include "game/framework/GraphUI.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

namespace game {

EF_REGISTER_COMPONENT(GraphUI)

void GraphUI::SetValues(const std::vector<int>& newestFirst) {
    size_t count = std::min(newestFirst.size(), static_cast<size_t>(std::max(_maxSamples, 0)));
    _values.assign(newestFirst.begin(), newestFirst.begin() + static_cast<std::ptrdiff_t>(count));
    UpdateLabels();
    SetVerticesDirty();
}

void GraphUI::SetCustomBorders(ef::Vector2 borders) {
    CustomBorders = borders;
    _customBordersEnabled = true;
    UpdateLabels();
    SetVerticesDirty();
}

ef::Vector2 GraphUI::Bounds() const {
    if (_customBordersEnabled) return CustomBorders;
    // With no values there is no smallest or largest element to dereference below.
    if (_values.empty()) return {0, 0};
    auto [lo, hi] = std::minmax_element(_values.begin(), _values.end());
    return {static_cast<float>(*lo), static_cast<float>(*hi)};
}

void GraphUI::UpdateLabels() {
    ef::Vector2 bounds = Bounds();
    if (auto* lower = _lowerLabel.Get()) lower->SetText(std::to_string(static_cast<int>(bounds.x)));
    if (auto* upper = _upperLabel.Get()) upper->SetText(std::to_string(static_cast<int>(bounds.y)));
}

void GraphUI::PopulateMesh(ef::UiMesh& mesh, const ef::Rect& rect) {
    mesh.Clear();
    if (_values.size() < 2 || rect.width <= 0 || rect.height <= 0) return;
    ef::Vector2 bounds = Bounds();
    // A flat range still gets a visible line, along the bottom.
    float span = bounds.y - bounds.x;
    if (span == 0) span = 1;
    // Spacing follows the sample limit, not the current count, so a part-filled graph grows
    // leftward from the right edge: width 118 and 60 samples give a step of 2, and 10 values span
    // 18.
    float step = rect.width / static_cast<float>(std::max(_maxSamples - 1, 1));
    auto point = [&](size_t i) {
        // Values outside custom bounds stay on the edge: 75 within 0 to 60 gives 1.25, clamped to
        // 1.
        float t = std::clamp((static_cast<float>(_values[i]) - bounds.x) / span, 0.0f, 1.0f);
        return ef::Vector2(rect.x + rect.width - step * static_cast<float>(i), rect.y + t * rect.height);
    };
    const ef::Color white = ef::Color::White();
    for (size_t i = 0; i + 1 < _values.size(); ++i) {
        ef::Vector2 a = point(i), b = point(i + 1);
        ef::Vector2 along = b - a;
        float length = glm::length(along);
        if (length <= 0) continue;
        // The unit perpendicular times half the width; the zero-length check above keeps this
        // division valid.
        ef::Vector2 side = ef::Vector2(-along.y, along.x) / length * (_lineWidth * 0.5f);
        ef::UiVertex v0{a - side, {0, 0}, white}, v1{a + side, {0, 0}, white};
        ef::UiVertex v2{b + side, {0, 0}, white}, v3{b - side, {0, 0}, white};
        mesh.AddTriangle(v0, v1, v2);
        mesh.AddTriangle(v0, v2, v3);
    }
}

}  // namespace game
