/*
 * Keeps a running bounding box of viewport points.
 */
#include "game/level/ViewportExtent.h"

#include <algorithm>

namespace game {

void ViewportExtent::Add(const ef::Vector3& p) {
    const ef::Vector2 q(p.x, p.y);
    // The first point sets both corners; starting from the zero defaults would stretch the box to
    // (0, 0) and hide that the points never went there.
    _min = _count == 0 ? q : glm::min(_min, q);
    _max = _count == 0 ? q : glm::max(_max, q);
    ++_count;
}

bool ViewportExtent::Inside() const {
    return _count == 0 || (_min.x >= 0 && _min.y >= 0 && _max.x <= 1 && _max.y <= 1);
}

nlohmann::json ViewportExtent::ToJson() const {
    if (_count == 0) return {{"frames", 0}, {"min", nullptr}, {"max", nullptr}};
    return {{"frames", _count}, {"min", {_min.x, _min.y}}, {"max", {_max.x, _max.y}}};
}

}  // namespace game
