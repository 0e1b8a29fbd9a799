/*
 * Interpolates linearly within the first segment that ends at or after the given time.
 */
#include "game/interface/EaseCurve.h"

namespace game {

float EaseCurve::Evaluate(float t) const {
    if (Points.empty()) return t;
    if (t <= Points.front().x) return Points.front().y;
    for (size_t i = 1; i < Points.size(); ++i) {
        const ef::Vector2 a = Points[i - 1], b = Points[i];
        if (t > b.x) continue;
        const float span = b.x - a.x;
        // Between (0.3, 0.8) and (1, 1), t = 0.65 gives 0.9.
        return span > 0 ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
    }
    return Points.back().y;
}

}  // namespace game
