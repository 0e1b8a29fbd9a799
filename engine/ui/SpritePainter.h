#pragma once
// Draws anti-aliased shapes into an RGBA picture on the CPU, from signed distance
// functions. The interface's sprites are made this way at start-up (the game ships no
// drawn art). Coordinates are pixels with the origin at the picture's bottom-left and
// y up; distances are negative inside a shape.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/math/Types.h"

namespace ef {

class SpritePainter {
public:
    using Shape = std::function<float(Vector2)>;

    SpritePainter(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vector2 Center() const { return {_width * 0.5f, _height * 0.5f}; }

    /// Paints `color` over the picture where the shape is (edges anti-aliased).
    void Fill(const Shape& shape, const Color& color);
    /// Paints with a coverage function (0..1 per pixel), for soft glows.
    void FillCoverage(const std::function<float(Vector2)>& coverage, const Color& color);
    /// Cuts the shape out of what is painted (holes, gaps).
    void Erase(const Shape& shape);
    /// Rows top first, straight alpha, 4 bytes per pixel.
    std::vector<std::uint8_t> ToRgba8() const;
    Color At(int x, int yFromBottom) const;

    // --- Distance functions ---
    static float Circle(Vector2 p, Vector2 center, float radius);
    static float Ring(Vector2 p, Vector2 center, float radius, float halfThickness);
    /// A box of half size `half` with corners rounded by `radius`.
    static float Box(Vector2 p, Vector2 center, Vector2 half, float radius = 0);
    /// A capsule around the segment a..b.
    static float Segment(Vector2 p, Vector2 a, Vector2 b, float halfThickness);
    /// A polygon given by its corners in order (either winding). Called once a pixel, so
    /// it reads the corners where they are rather than copying them.
    static float Polygon(Vector2 p, std::initializer_list<Vector2> corners);
    static float Polygon(Vector2 p, std::span<const Vector2> corners);

private:
    void Blend(int index, const Color& color, float coverage);

    int _width, _height;
    std::vector<Color> _pixels;  ///< bottom row first
};

}  // namespace ef
