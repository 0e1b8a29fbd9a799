#pragma once
// A designer's easing curve: progress over normalised time, as points joined by
// straight lines, `{"Points": [[0, 0], [0.3, 0.8], [1, 1]]}`. Times outside the points
// take the nearest end's value; a curve without points is the straight line.
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/math/Types.h"

namespace game {

struct EaseCurve {
    std::vector<ef::Vector2> Points;  ///< (time, progress), in increasing time

    static void Reflect(ef::ValueBuilder<EaseCurve>& b) { b.Field("Points", &EaseCurve::Points); }

    float Evaluate(float t) const;
};

}  // namespace game
