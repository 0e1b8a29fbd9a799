/*
 * Wraps one FreeType face and caches what it rasterises. GetGlyph looks a glyph up by code point
 * and size; on a miss it renders the glyph, finds it a place through the packer and copies it into
 * the atlas texture. The face holds a single current size shared by all callers, so metric calls
 * go through SetSize before reading it. Glyph and metric calls use the face unchecked, which works
 * because Load hands out a font only once its face is open.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace ef {

namespace {
constexpr int AtlasSize = 1024;
constexpr int MaxPixelSize = 256;

// The size takes the low 16 bits, where a value clamped to MaxPixelSize fits: 'A' (65) at 32
// pixels gives 65 * 65536 + 32 = 4259872.
uint64_t Key(char32_t cp, int size) { return (static_cast<uint64_t>(cp) << 16) | static_cast<uint64_t>(size); }
}  // namespace

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Impl() {
        // The face goes first, because closing the library also frees the faces opened from it.
        // Either is null when Load gave up early.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

Font::Font() : _impl(std::make_unique<Impl>()), _packer(AtlasSize, AtlasSize, 1) {}

// Defined here because Impl is incomplete in the header and unique_ptr needs the full type to
// delete it.
Font::~Font() = default;

const char* Font::DefaultPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::shared_ptr<Font> font(new Font());
    font->_path = path;
    if (FT_Init_FreeType(&font->_impl->library) != 0) {
        Log::Error("Font: FreeType could not start, so '" + path + "' cannot be loaded");
        return nullptr;
    }
    FT_Error err = FT_New_Face(font->_impl->library, path.c_str(), 0, &font->_impl->face);
    if (err != 0) {
        const char* why = FT_Error_String(err);
        Log::Error("Font: cannot load '" + path + "': " + (why ? why : "not a readable font file") +
                   " (texts using it draw nothing)");
        return nullptr;
    }
    FT_Select_Charmap(font->_impl->face, FT_ENCODING_UNICODE);
    font->_atlas = std::make_shared<Texture>(AtlasSize, AtlasSize);
    return font;
}

const std::shared_ptr<Font>& Font::Default() {
    // A failed load is remembered too: the null stays and is not tried again.
    static std::shared_ptr<Font> font = Load(DefaultPath());
    return font;
}

bool Font::SetSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
    // _currentSize starts at 0 and the clamped size is at least 1, so the first call reaches
    // FreeType.
    if (pixelSize == _currentSize) return true;
    if (FT_Set_Pixel_Sizes(_impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    _currentSize = pixelSize;
    return true;
}

void Font::ClearAtlas() {
    // References returned by GetGlyph die here, so callers must not hold one across a later
    // GetGlyph call.
    _glyphs.clear();
    _packer.Reset();
    // Empty texels are white like the glyph texels, so only alpha changes across a glyph's edge.
    _atlas->Fill(Color(1, 1, 1, 0));
    ++_generation;
}

const Glyph& Font::GetGlyph(char32_t cp, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
    uint64_t key = Key(cp, pixelSize);
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;

    Glyph g;
    FT_Face face = _impl->face;
    if (SetSize(pixelSize) && FT_Load_Char(face, cp, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bmp = slot->bitmap;
        g.bearingX = static_cast<float>(slot->bitmap_left);
        g.bearingY = static_cast<float>(slot->bitmap_top);
        // FreeType gives advances in 1/64 pixel: 640 becomes 10.
        g.advance = slot->advance.x / 64.0f;
        g.width = static_cast<int>(bmp.width);
        g.height = static_cast<int>(bmp.rows);
        g.valid = true;
        // A space has no bitmap; it stays valid with its advance and takes no atlas room.
        if (g.width > 0 && g.height > 0) {
            int x, y;
            if (!_packer.Pack(g.width, g.height, x, y)) {
                // Full: start a fresh atlas. Texts notice the new generation and rebuild.
                ClearAtlas();
                SetSize(pixelSize);
                FT_Load_Char(face, cp, FT_LOAD_RENDER);
                if (!_packer.Pack(g.width, g.height, x, y)) {
                    // Too large even for an empty atlas: cached without a box, so it still
                    // advances the pen and later requests do not clear the atlas again.
                    g.width = g.height = 0;
                    return _glyphs[key] = g;
                }
            }
            std::vector<std::uint8_t> rgba(static_cast<size_t>(g.width) * g.height * 4);
            for (int row = 0; row < g.height; ++row)
                for (int col = 0; col < g.width; ++col) {
                    // Rows lie pitch bytes apart, which can be more than the width.
                    std::uint8_t a = bmp.buffer[row * bmp.pitch + col];
                    std::uint8_t* px = &rgba[(static_cast<size_t>(row) * g.width + col) * 4];
                    px[0] = px[1] = px[2] = 255;
                    px[3] = a;
                }
            _atlas->SetPixels(x, y, g.width, g.height, rgba.data());
            g.x = x;
            g.y = y;
        }
    }
    // Failures are cached as well, with valid left false, so they are not retried until the atlas
    // is cleared.
    return _glyphs[key] = g;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    FT_Face face = _impl->face;
    if (!FT_HAS_KERNING(face) || !SetSize(pixelSize)) return 0;
    FT_Vector k;
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k) != 0)
        return 0;
    // Also in 1/64 pixel, at the size just set: -64 moves the pen one pixel back.
    return k.x / 64.0f;
}

float Font::LineHeight(int pixelSize) {
    if (!SetSize(pixelSize)) return static_cast<float>(pixelSize);
    return _impl->face->size->metrics.height / 64.0f;
}

float Font::Ascender(int pixelSize) {
    if (!SetSize(pixelSize)) return static_cast<float>(pixelSize);
    return _impl->face->size->metrics.ascender / 64.0f;
}

float Font::Descender(int pixelSize) {
    if (!SetSize(pixelSize)) return 0;
    return _impl->face->size->metrics.descender / 64.0f;
}

}  // namespace ef
