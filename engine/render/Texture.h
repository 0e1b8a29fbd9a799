#pragma once
// A 2D texture of RGBA8 pixels (straight, not premultiplied alpha).
//
// Layout: rows are stored top row first, as images and glyph bitmaps come, and texture
// coordinates follow the data: uv (0,0) is the top-left texel, u grows right, v grows
// down. A sub-rectangle (x, y, w, h) of texels covers uv (x/W, y/H) .. ((x+w)/W, (y+h)/H).
//
// The pixels are kept on the CPU side too: the GPU copy is (re)built from them when a
// backend first draws the texture or after a lost context, and changed rectangles are
// uploaded before the next draw. The null backend uploads nothing, so headless runs
// cost only the CPU copy. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/GpuResource.h"

namespace ef {

enum class TextureFilter { Linear, Nearest };

class Texture {
public:
    /// Transparent black texels.
    Texture(int width, int height, TextureFilter filter = TextureFilter::Linear);
    /// `rgba` holds width × height × 4 bytes, top row first.
    Texture(int width, int height, const std::uint8_t* rgba, TextureFilter filter = TextureFilter::Linear);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter filter);

    /// Replaces the texels of the rectangle at (x, y) (top-left origin) of size w × h.
    /// `rgba` rows are `strideBytes` apart (0: w × 4). The part outside the texture is
    /// ignored, so callers may pass a rectangle that sticks out.
    void SetPixels(int x, int y, int w, int h, const std::uint8_t* rgba, int strideBytes = 0);
    /// Every texel to one colour.
    void Fill(const Color& color);
    const std::uint8_t* Pixels() const { return _pixels.data(); }
    /// The texel at (x, y), top-left origin; transparent black outside.
    Color GetPixel(int x, int y) const;

    /// A shared 1×1 white texture: untextured overlay shapes and materials use it.
    static const std::shared_ptr<Texture>& White();

    // --- For render backends ---
    struct Region {
        int x = 0, y = 0, w = 0, h = 0;
        bool Empty() const { return w <= 0 || h <= 0; }
    };
    /// Texels changed since the last TakeDirty (the whole texture when new).
    Region Dirty() const { return _dirty; }
    Region TakeDirty() const;
    bool TakeFilterChanged() const;
    GpuSlot& Gpu() const { return _gpu; }

private:
    void MarkDirty(int x, int y, int w, int h);

    int _width, _height;
    TextureFilter _filter;
    std::vector<std::uint8_t> _pixels;
    mutable Region _dirty;
    mutable bool _filterChanged = true;
    mutable GpuSlot _gpu;
};

}  // namespace ef
