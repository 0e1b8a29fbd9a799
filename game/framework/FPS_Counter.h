#pragma once
// A debug overlay's frame counter: every `_samplingBorders` frames it measures the
// frames per second over them (real time), keeps every measurement, shows the latest in
// its label and hands the most recent ones to its graph.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/GraphUI.h"

namespace game {

class FPS_Counter : public ef::Behaviour {
    EF_COMPONENT(FPS_Counter, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<FPS_Counter>& t) {
        t.Field("_samplingBorders", &FPS_Counter::_samplingBorders)
            .Field("_targetFps", &FPS_Counter::_targetFps)
            .Field("_graph", &FPS_Counter::_graph)
            .Field("_textComponent", &FPS_Counter::_textComponent);
    }

    /// With a positive `_targetFps`: asks for that frame rate and fixes the graph's
    /// bounds to (0, `_targetFps`).
    void Start() override;
    void Update() override;

    int CurrentFps() const { return _currentFps; }
    const std::vector<int>& SavedFps() const { return _savedFps; }

    /// For objects built in code; scenes set the fields.
    void Setup(int samplingBorders, int targetFps, GraphUI* graph, ef::Text* text);

private:
    void Measure();

    int _samplingBorders = 30;  ///< frames per measurement
    int _targetFps = 0;
    ef::Ref<GraphUI> _graph;
    ef::Ref<ef::Text> _textComponent;
    float _time = 0;  ///< real seconds since the last measurement
    int _frames = 0;
    int _currentFps = 0;
    std::vector<int> _savedFps;
};

}  // namespace game
