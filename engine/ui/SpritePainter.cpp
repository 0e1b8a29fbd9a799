/*
 * Paints shapes on a float canvas whose row 0 is the bottom, then exports it as bytes with the top
 * row first. The static functions return distances in texels, which Fill and Erase turn into
 * coverage with a soft edge one texel wide. Fills blend over what is already there, so call order
 * decides what ends up on top.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace ef {

SpritePainter::SpritePainter(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, Color(0, 0, 0, 0)) {}

// Colours are stored unmultiplied by alpha, hence the division by outA. Half-covered white over
// opaque black gives alpha 1 and grey 0.5; over an empty texel the colour stays pure white with
// alpha 0.5.
void SpritePainter::Blend(int index, const Color& color, float coverage) {
    float sa = color.a * coverage;
    if (sa <= 0) return;
    Color& d = _pixels[index];
    float outA = sa + d.a * (1 - sa);
    if (outA <= 0) return;
    float keep = d.a * (1 - sa);
    d.r = (color.r * sa + d.r * keep) / outA;
    d.g = (color.g * sa + d.g * keep) / outA;
    d.b = (color.b * sa + d.b * keep) / outA;
    d.a = outA;
}

void SpritePainter::Fill(const Shape& shape, const Color& color) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            float d = shape({x + 0.5f, y + 0.5f});
            // Sampled at the texel's centre: a distance of 0 gives half coverage, -0.5 or less
            // full, 0.5 or more none. Scaled distances would blur or harden the edge.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0) Blend(y * _width + x, color, coverage);
        }
}

void SpritePainter::FillCoverage(const std::function<float(Vector2)>& coverage, const Color& color) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            float c = std::clamp(coverage({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
            if (c > 0) Blend(y * _width + x, color, c);
        }
}

void SpritePainter::Erase(const Shape& shape) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            float coverage = std::clamp(0.5f - shape({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
            // Only alpha shrinks; the colour stays for any part left visible.
            _pixels[y * _width + x].a *= 1 - coverage;
        }
}

std::vector<std::uint8_t> SpritePainter::ToRgba8() const {
    std::vector<std::uint8_t> out(static_cast<size_t>(_width) * _height * 4);
    // Clamping comes first, so values out of range cannot wrap around in the byte; 0.5 becomes
    // 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (int y = 0; y < _height; ++y) {
        const Color* row = &_pixels[static_cast<size_t>(_height - 1 - y) * _width];  // top row first
        std::uint8_t* dst = &out[static_cast<size_t>(y) * _width * 4];
        for (int x = 0; x < _width; ++x) {
            // Fully transparent texels take white, so filtering at edges never darkens a tint.
            const Color& c = row[x];
            bool clear = c.a <= 0;
            dst[x * 4 + 0] = clear ? 255 : byte(c.r);
            dst[x * 4 + 1] = clear ? 255 : byte(c.g);
            dst[x * 4 + 2] = clear ? 255 : byte(c.b);
            dst[x * 4 + 3] = byte(c.a);
        }
    }
    return out;
}

Color SpritePainter::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color(0, 0, 0, 0);
    return _pixels[static_cast<size_t>(y) * _width + x];
}

float SpritePainter::Circle(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }

// The thickness t counts to either side of r: r = 18 and t = 6 cover 12 to 24.
float SpritePainter::Ring(Vector2 p, Vector2 c, float r, float t) { return std::fabs(glm::length(p - c) - r) - t; }

float SpritePainter::Box(Vector2 p, Vector2 c, Vector2 half, float radius) {
    // The radius rounds the corners inwards without enlarging the box. With half (10, 5) and
    // radius 2, the centre gives q = (-8, -3) and a distance of -3 - 2 = -5.
    Vector2 q = glm::abs(p - c) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SpritePainter::Segment(Vector2 p, Vector2 a, Vector2 b, float t) {
    Vector2 pa = p - a, ba = b - a;
    float len2 = glm::dot(ba, ba);
    // Clamping to the ends makes them round; a segment of zero length becomes a circle around a.
    float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - t;
}

float SpritePainter::Polygon(Vector2 p, std::initializer_list<Vector2> corners) {
    return Polygon(p, std::span<const Vector2>(corners.begin(), corners.size()));
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips at
// each edge crossed, so winding does not matter and concave stars work. Neighbouring corners must
// differ, since the edge's squared length is a divisor.
float SpritePainter::Polygon(Vector2 p, std::span<const Vector2> v) {
    if (v.size() < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i], w = p - v[i];
        Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

}  // namespace ef
