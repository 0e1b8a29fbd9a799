#pragma once
// An axis-aligned rectangle: position of its lower-left corner and its size.
#include <algorithm>

#include "engine/math/Types.h"

namespace ef {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included.
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool Overlaps(const Rect& o) const {
        return o.x < x + width && o.x + o.width > x && o.y < y + height && o.y + o.height > y;
    }
    /// The common part (zero size when they do not meet).
    Rect Intersect(const Rect& o) const {
        Vector2 lo = glm::max(Min(), o.Min()), hi = glm::min(Max(), o.Max());
        return MinMax(lo, glm::max(lo, hi));
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace ef
