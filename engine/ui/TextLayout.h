#pragma once
// Lays rich-text runs out in a rectangle: UTF-8 decoding, word wrapping, alignment and
// one quad per visible glyph. Sizes are in canvas units; glyphs are rasterised at
// `fontSize × pixelsPerUnit` pixels so that they map 1:1 to screen pixels.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace ef {

class Font;
struct UiMesh;

struct TextSettings {
    int fontSize = 32;             ///< canvas units
    float pixelsPerUnit = 1;       ///< the canvas scale factor
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;              ///< break lines at the rectangle's width
    float lineSpacing = 1;         ///< multiple of the font's line height
};

struct TextLayoutResult {
    int lines = 0;
    Vector2 size{0};  ///< extent of the laid-out text, canvas units
    int glyphs = 0;   ///< quads emitted
};

class TextLayout {
public:
    /// Decodes UTF-8 (invalid bytes become U+FFFD).
    static std::u32string Decode(const std::string& utf8);
    /// Appends the quads of `runs` laid out in `rect` to `mesh`; glyphs coloured by a
    /// run replace the label's colour (alpha still multiplies).
    static TextLayoutResult Build(Font& font, const std::vector<RichTextRun>& runs, const TextSettings& settings,
                                  const Rect& rect, UiMesh& mesh);
    /// The width and height the text needs without wrapping (or wrapped at `wrapWidth`).
    static Vector2 Measure(Font& font, const std::vector<RichTextRun>& runs, const TextSettings& settings,
                           float wrapWidth = -1);
};

}  // namespace ef
