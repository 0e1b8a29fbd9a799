#pragma once
// A line graph on the canvas: the values handed in (newest first, newest drawn at the
// right edge) as a polyline across this graphic's rectangle, at most `_maxSamples`
// points, with optional labels for the lower and upper bound. The bounds come from the
// values unless custom ones are switched on.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace game {

class GraphUI : public ef::Graphic {
    EF_COMPONENT(GraphUI, ef::Graphic)
public:
    static void Reflect(ef::TypeBuilder<GraphUI>& t) {
        t.Field("_maxSamples", &GraphUI::_maxSamples)
            .Field("_lineWidth", &GraphUI::_lineWidth)
            .Field("_lowerLabel", &GraphUI::_lowerLabel)
            .Field("_upperLabel", &GraphUI::_upperLabel)
            .Field("_customBordersEnabled", &GraphUI::_customBordersEnabled)
            .Field("CustomBorders", &GraphUI::CustomBorders);
    }

    /// Replaces the plotted values (newest first); only the first `MaxSamples()` count.
    void SetValues(const std::vector<int>& newestFirst);
    const std::vector<int>& Values() const { return _values; }
    int MaxSamples() const { return _maxSamples; }

    /// Fixes the bounds to (x lower, y upper) instead of the values' own.
    void SetCustomBorders(ef::Vector2 borders);
    bool CustomBordersEnabled() const { return _customBordersEnabled; }
    /// The bounds the graph is drawn between (lower, upper).
    ef::Vector2 Bounds() const;

    ef::Vector2 CustomBorders{0, 0};

protected:
    void PopulateMesh(ef::UiMesh& mesh, const ef::Rect& rect) override;

private:
    void UpdateLabels();

    int _maxSamples = 60;
    float _lineWidth = 2;  ///< canvas units
    ef::Ref<ef::Text> _lowerLabel;
    ef::Ref<ef::Text> _upperLabel;
    bool _customBordersEnabled = false;
    std::vector<int> _values;
};

}  // namespace game
