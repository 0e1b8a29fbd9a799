/*
 * Adds up frames and unscaled time in Update; once a full window of frames has passed, Measure
 * turns the two totals into a rate, publishes it and zeroes both for the next window. Start drops
 * the stored history but leaves the running totals alone.
 */
#include "game/framework/FPS_Counter.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"

namespace game {

EF_REGISTER_COMPONENT(FPS_Counter)

void FPS_Counter::Setup(int samplingBorders, int targetFps, GraphUI* graph, ef::Text* text) {
    _samplingBorders = samplingBorders;
    _targetFps = targetFps;
    _graph = graph;
    _textComponent = text;
}

void FPS_Counter::Start() {
    _savedFps.clear();
    if (_targetFps <= 0) return;
    ef::Time::SetTargetFrameRate(_targetFps);
    if (GraphUI* graph = _graph.Get()) graph->SetCustomBorders({0.0f, static_cast<float>(_targetFps)});
}

void FPS_Counter::Update() {
    _time += ef::Time::UnscaledDeltaTime();
    ++_frames;
    if (_frames >= _samplingBorders) Measure();
}

void FPS_Counter::Measure() {
    // A run of zero-length frames (a stalled clock) has no rate to report.
    if (_time > 0) {
        // The cast truncates: 30 frames in 0.51 s are 58.8 a second and are stored as 58.
        _currentFps = static_cast<int>(static_cast<float>(_frames) / _time);
        _savedFps.push_back(_currentFps);
        if (ef::Text* text = _textComponent.Get()) text->SetText(std::to_string(_currentFps));
        if (GraphUI* graph = _graph.Get()) {
            // Raising a negative sample limit to 0 first keeps the cast from turning it into a
            // huge size.
            size_t count = std::min(_savedFps.size(), static_cast<size_t>(std::max(graph->MaxSamples(), 0)));
            graph->SetValues(std::vector<int>(_savedFps.rbegin(), _savedFps.rbegin() + static_cast<std::ptrdiff_t>(count)));
        }
    }
    _time = 0;
    _frames = 0;
}

}  // namespace game
