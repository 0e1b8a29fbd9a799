#pragma once
// A TrueType font rendered by FreeType into a glyph atlas texture, glyph by glyph as
// texts ask for them (Latin, Cyrillic and whatever else the font covers). Each glyph is
// rasterised at the pixel size it is shown at, so text stays sharp at any canvas scale.
// When the atlas is full it is cleared and its generation bumped: texts rebuild their
// meshes against the new atlas. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/ShelfPacker.h"

namespace ef {

class Texture;

struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;  ///< texels in the atlas, top-left origin
    float bearingX = 0;  ///< pixels from the pen to the bitmap's left edge
    float bearingY = 0;  ///< pixels from the baseline up to the bitmap's top edge
    float advance = 0;   ///< pixels to the next pen position
    bool valid = false;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The font at `path`, or nullptr with a logged error naming the file and why.
    static std::shared_ptr<Font> Load(const std::string& path);
    /// DejaVu Sans from the system's fonts (the game's only font); loaded once.
    static const std::shared_ptr<Font>& Default();
    static const char* DefaultPath();

    /// The glyph of a code point at a pixel size, rasterised on first use.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    /// Pen adjustment between two glyphs (pixels, usually negative or 0).
    float Kerning(char32_t left, char32_t right, int pixelSize);
    /// Baseline to baseline distance, ascender and descender (below: negative), pixels.
    float LineHeight(int pixelSize);
    float Ascender(int pixelSize);
    float Descender(int pixelSize);

    const std::shared_ptr<Texture>& AtlasTexture() const { return _atlas; }
    /// Bumped each time the atlas is cleared; texts compare it with what they built on.
    int Generation() const { return _generation; }
    int GlyphCount() const { return static_cast<int>(_glyphs.size()); }
    const std::string& Path() const { return _path; }

private:
    struct Impl;
    Font();
    bool SetSize(int pixelSize);
    void ClearAtlas();

    std::unique_ptr<Impl> _impl;
    std::string _path;
    std::shared_ptr<Texture> _atlas;
    ShelfPacker _packer;
    std::unordered_map<uint64_t, Glyph> _glyphs;
    int _currentSize = 0;
    int _generation = 0;
};

}  // namespace ef
