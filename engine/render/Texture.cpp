/*
 * Keeps the pixels in CPU memory and records what a backend still has to upload. Writes go through
 * SetPixels or Fill, which grow a single dirty rectangle; a backend collects it with TakeDirty,
 * and filter changes with TakeFilterChanged. Both calls reset what they return, so a second reader
 * would see nothing.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace ef {

namespace {
// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and anything above 1 gives 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height, TextureFilter filter)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _filter(filter),
      _pixels(static_cast<size_t>(_width) * _height * 4, 0) {
    assert(width > 0 && height > 0 && "texture size must be positive");
    MarkDirty(0, 0, _width, _height);
}

Texture::Texture(int width, int height, const std::uint8_t* rgba, TextureFilter filter)
    : Texture(width, height, filter) {
    if (rgba) SetPixels(0, 0, width, height, rgba);
}

Texture::~Texture() = default;

void Texture::SetFilter(TextureFilter filter) {
    if (filter == _filter) return;
    _filter = filter;
    _filterChanged = true;
}

// Clips to the texture and moves the source start by the same amount. With x = -2 and w = 5 on a
// wide enough texture, x0 is 0 and x1 is 3, so each row skips 8 source bytes and copies 12. The
// default stride comes from the unclipped w, since the source rows keep their full length.
void Texture::SetPixels(int x, int y, int w, int h, const std::uint8_t* rgba, int strideBytes) {
    if (!rgba) return;
    if (strideBytes <= 0) strideBytes = w * 4;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, _width), y1 = std::min(y + h, _height);
    if (x1 <= x0 || y1 <= y0) return;
    for (int row = y0; row < y1; ++row) {
        const std::uint8_t* src = rgba + static_cast<size_t>(row - y) * strideBytes + (x0 - x) * 4;
        std::memcpy(&_pixels[(static_cast<size_t>(row) * _width + x0) * 4], src, static_cast<size_t>(x1 - x0) * 4);
    }
    MarkDirty(x0, y0, x1 - x0, y1 - y0);
}

void Texture::Fill(const Color& color) {
    const std::uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], c, 4);
    MarkDirty(0, 0, _width, _height);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    const std::uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        return std::make_shared<Texture>(1, 1, px, TextureFilter::Nearest);
    }();
    return white;
}

Texture::Region Texture::TakeDirty() const {
    Region r = _dirty;
    _dirty = {};
    return r;
}

bool Texture::TakeFilterChanged() const {
    bool changed = _filterChanged;
    _filterChanged = false;
    return changed;
}

// Returns the union with what is already pending: {0, 0, 2, 2} and {6, 4, 2, 2} become {0, 0, 8,
// 6}, including untouched texels between them.
void Texture::MarkDirty(int x, int y, int w, int h) {
    if (_dirty.Empty()) {
        _dirty = {x, y, w, h};
        return;
    }
    // One bounding rectangle: glyphs added during a frame are usually close together,
    // and a single upload beats many small ones.
    const int x0 = std::min(_dirty.x, x), y0 = std::min(_dirty.y, y);
    const int x1 = std::max(_dirty.x + _dirty.w, x + w), y1 = std::max(_dirty.y + _dirty.h, y + h);
    _dirty = {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace ef
