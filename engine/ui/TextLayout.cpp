/*
 * Turns coloured text runs into positioned glyph quads, or only into a size. Both Build and
 * Measure first pass the runs through Shape, which decodes them into one flat list of characters
 * with advances and kerning, and then through BreakLines, which cuts that list into index ranges.
 * Build goes on to place each line by the anchor and emit quads, while Measure stops at the line
 * widths. The two must derive pixel size and heights alike, or a rectangle sized by Measure would
 * not fit what Build draws.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiMesh.h"

namespace ef {

namespace {

struct Char {
    char32_t cp;
    std::optional<Color> color;
    float advance;  ///< canvas units
    float kern;     ///< canvas units, against the previous char (not applied at a line start)
};

struct Line {
    size_t begin, end;  ///< chars [begin, end)
    float width;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Glyph metrics come in pixels at size px and are multiplied by unit to give canvas units. A
// newline stays in the list with no advance so that BreakLines can find it, and a tab advances by
// four spaces. The previous character carries over from run to run, so kerning also applies across
// a colour change.
std::vector<Char> Shape(Font& font, const std::vector<RichTextRun>& runs, int px, float unit) {
    std::vector<Char> chars;
    char32_t prev = 0;
    for (const RichTextRun& run : runs) {
        for (char32_t cp : TextLayout::Decode(run.text)) {
            if (cp == U'\r') continue;
            float adv = 0, kern = 0;
            if (cp != U'\n') {
                Glyph g = font.GetGlyph(cp == U'\t' ? U' ' : cp, px);
                adv = g.advance * (cp == U'\t' ? 4 : 1);
                if (prev && prev != U'\n') kern = font.Kerning(prev, cp, px);
            }
            chars.push_back({cp, run.color, adv * unit, kern * unit});
            prev = cp;
        }
    }
    return chars;
}

// A maxWidth of zero or less turns wrapping off. With advances of 10, no kerning and a maxWidth of
// 35, "ab cd" reaches 40 at the c, so the line ends at the space with width 20 and the next starts
// at c. Empty text still gives one empty line, and a final newline adds an empty line after it.
std::vector<Line> BreakLines(const std::vector<Char>& chars, float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start <= chars.size()) {
        float width = 0;
        size_t i = start, lastSpace = SIZE_MAX;
        bool broke = false;
        for (; i < chars.size(); ++i) {
            const Char& c = chars[i];
            if (c.cp == U'\n') break;
            if (IsSpace(c.cp)) lastSpace = i;
            float step = c.advance + (i > start ? c.kern : 0);
            // The small tolerance keeps rounding from wrapping text whose rectangle is exactly its
            // measured width. A space never causes a break, and the test on i leaves at least one
            // character on a line however narrow it is, so the loop always advances.
            if (maxWidth > 0 && width + step > maxWidth + 0.01f && i > start && !IsSpace(c.cp)) {
                // Break at the last space of the line, or inside a word longer than the line.
                size_t end = lastSpace != SIZE_MAX ? lastSpace : i;
                float w = 0;
                for (size_t k = start; k < end; ++k) w += chars[k].advance + (k > start ? chars[k].kern : 0);
                lines.push_back({start, end, w});
                start = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
                broke = true;
                break;
            }
            width += step;
        }
        if (broke) continue;
        // Trailing spaces do not count toward the width used for alignment.
        size_t end = i;
        float w = width;
        while (end > start && IsSpace(chars[end - 1].cp)) {
            --end;
            // The first character's kerning was never added to the width, so it is not taken off
            // either.
            w -= chars[end].advance + (end > start ? chars[end].kern : 0);
        }
        lines.push_back({start, end, w});
        if (i >= chars.size()) break;
        start = i + 1;  // past the newline
    }
    return lines;
}

}  // namespace

// The lead byte gives the number of continuation bytes, each adding six bits: C3 A9 starts with 3
// and becomes (3 << 6) | 0x29 = 0xE9. A bad or cut-off sequence yields one replacement character
// and skips a single byte, so a valid character right after it is still read.
std::u32string TextLayout::Decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
        else extra = -1, cp = 0;
        bool ok = extra > 0 && i + static_cast<size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

TextLayoutResult TextLayout::Build(Font& font, const std::vector<RichTextRun>& runs, const TextSettings& settings,
                                   const Rect& rect, UiMesh& mesh) {
    TextLayoutResult result;
    float ppu = settings.pixelsPerUnit > 0 ? settings.pixelsPerUnit : 1;
    // At size 32 and scale 1.5 glyphs are made 48 pixels high; the floor of 1 keeps tiny scales
    // from asking for size 0.
    int px = std::max(1, static_cast<int>(std::lround(settings.fontSize * ppu)));
    float unit = 1.0f / ppu;  // canvas units per pixel
    std::vector<Char> chars = Shape(font, runs, px, unit);
    std::vector<Line> lines = BreakLines(chars, settings.wrap ? rect.width : -1);

    float lineHeight = font.LineHeight(px) * unit * settings.lineSpacing;
    float ascender = font.Ascender(px) * unit;
    float descender = font.Descender(px) * unit;
    float textHeight = lines.empty() ? 0 : (lines.size() - 1) * lineHeight + (ascender - descender);
    float ax = AnchorX(settings.alignment), ay = AnchorY(settings.alignment);
    // The spare height is shared out by the anchor. In a rectangle 100 high, text 40 high and
    // middle-anchored leaves 60, so its top sits 30 below the rectangle's. Text taller than the
    // rectangle makes the spare negative and runs over the edge instead.
    float top = rect.y + rect.height - (rect.height - textHeight) * (1 - ay);

    const Texture& atlas = *font.AtlasTexture();
    float tw = static_cast<float>(atlas.Width()), th = static_cast<float>(atlas.Height());
    float maxWidth = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        maxWidth = std::max(maxWidth, line.width);
        float pen = rect.x + (rect.width - line.width) * ax;
        // Snap the baseline to whole pixels so glyphs stay crisp.
        float baseline = top - ascender - li * lineHeight;
        baseline = std::round(baseline * ppu) * unit;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Char& c = chars[i];
            // Skipped at a line start, as in BreakLines, so that the pen covers the width used for
            // alignment.
            if (i > line.begin) pen += c.kern;
            Glyph g = font.GetGlyph(c.cp, px);
            // A tab is looked up here as itself, though Shape measured it as spaces; the IsSpace
            // test keeps any glyph the font returns for it from being drawn.
            if (g.valid && g.width > 0 && !IsSpace(c.cp)) {
                // Only the quad's edge is rounded. The pen keeps its fraction, so rounding errors
                // do not add up along the line.
                float x0 = std::round((pen + g.bearingX * unit) * ppu) * unit;
                float y1 = baseline + g.bearingY * unit;
                Vector2 min(x0, y1 - g.height * unit), max(x0 + g.width * unit, y1);
                Vector2 uv0(g.x / tw, g.y / th), uv1((g.x + g.width) / tw, (g.y + g.height) / th);
                if (c.color) mesh.AddQuad(min, max, uv0, uv1, *c.color, true);
                else mesh.AddQuad(min, max, uv0, uv1);
                ++result.glyphs;
            }
            pen += c.advance;
        }
    }
    result.lines = static_cast<int>(lines.size());
    result.size = {maxWidth, textHeight};
    return result;
}

// Wrapping depends on wrapWidth alone; settings.wrap is not read.
Vector2 TextLayout::Measure(Font& font, const std::vector<RichTextRun>& runs, const TextSettings& settings,
                            float wrapWidth) {
    float ppu = settings.pixelsPerUnit > 0 ? settings.pixelsPerUnit : 1;
    int px = std::max(1, static_cast<int>(std::lround(settings.fontSize * ppu)));
    float unit = 1.0f / ppu;
    std::vector<Char> chars = Shape(font, runs, px, unit);
    std::vector<Line> lines = BreakLines(chars, wrapWidth);
    float w = 0;
    for (const Line& l : lines) w = std::max(w, l.width);
    float lineHeight = font.LineHeight(px) * unit * settings.lineSpacing;
    float h = lines.empty() ? 0 : (lines.size() - 1) * lineHeight + (font.Ascender(px) - font.Descender(px)) * unit;
    return {w, h};
}

}  // namespace ef
