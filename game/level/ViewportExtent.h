#pragma once
// The smallest rectangle of the camera's viewport (0..1 across and up) that held every
// point recorded so far, and how many were recorded: how well the camera kept something
// in frame over a stretch of play.
#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace game {

class ViewportExtent {
public:
    /// Adds viewport point `p` (z, its depth, is ignored).
    void Add(const ef::Vector3& p);
    int Count() const { return _count; }
    ef::Vector2 Min() const { return _min; }
    ef::Vector2 Max() const { return _max; }
    /// Whether every point lay inside the viewport (none recorded counts as inside).
    bool Inside() const;
    /// {"frames", "min": [x, y], "max": [x, y]}; min and max are null before any point.
    nlohmann::json ToJson() const;

private:
    ef::Vector2 _min{0}, _max{0};
    int _count = 0;
};

}  // namespace game
