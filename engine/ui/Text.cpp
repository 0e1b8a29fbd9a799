/*
 * Holds a label's settings and turns them into glyph quads when the mesh is rebuilt. The setters
 * mark the vertices dirty and leave the layout to PopulateMesh; apart from SetFont they return
 * early when the value is unchanged. PopulateMesh records the font generation and scale it built
 * with, and NeedsRebuild compares these with the current ones, because both can change without a
 * setter being called. PreferredSize measures the same runs without touching the mesh.
 */
#include "engine/ui/Text.h"

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace ef {

EF_REGISTER_COMPONENT(Text)

namespace {
// Shared by all labels and never reset; UiSystem takes the difference across a frame.
long long g_layouts = 0;
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("_text", &Text::_text)
        .Field("_fontSize", &Text::_fontSize)
        .Field("_alignment", &Text::_alignment)
        .Field("_wrap", &Text::_wrap)
        .Field("_richText", &Text::_richText)
        .Field("_lineSpacing", &Text::_lineSpacing);
}

long long Text::LayoutCount() { return g_layouts; }

void Text::SetText(const std::string& text) {
    if (text == _text) return;
    _text = text;
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    if (size == _fontSize) return;
    _fontSize = size;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor a) {
    if (a == _alignment) return;
    _alignment = a;
    SetVerticesDirty();
}

void Text::SetWrap(bool wrap) {
    if (wrap == _wrap) return;
    _wrap = wrap;
    SetVerticesDirty();
}

void Text::SetRichText(bool rich) {
    if (rich == _richText) return;
    _richText = rich;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == _lineSpacing) return;
    _lineSpacing = spacing;
    SetVerticesDirty();
}

const std::shared_ptr<Font>& Text::GetFont() const { return _font ? _font : Font::Default(); }

void Text::SetFont(std::shared_ptr<Font> font) {
    _font = std::move(font);
    SetVerticesDirty();
}

float Text::PixelsPerUnit() const { return CanvasScale(); }

// A new generation means the atlas was cleared, so texture coordinates in quads built earlier no
// longer match it. A new scale needs glyphs of another pixel size.
bool Text::NeedsRebuild() const {
    const std::shared_ptr<Font>& font = GetFont();
    if (font && font->Generation() != _builtGeneration) return true;
    return PixelsPerUnit() != _builtPixelsPerUnit;
}

std::shared_ptr<Texture> Text::MainTexture() const {
    const std::shared_ptr<Font>& font = GetFont();
    return font ? font->AtlasTexture() : nullptr;
}

Vector2 Text::PreferredSize() const {
    std::shared_ptr<Font> font = GetFont();
    if (!font) return Vector2(0);
    // Wrapping is off here whatever _wrap says, so only newlines start a line.
    TextSettings s{_fontSize, PixelsPerUnit(), _alignment, false, _lineSpacing};
    std::vector<RichTextRun> runs = _richText ? RichText::Parse(_text) : std::vector<RichTextRun>{{_text, {}}};
    return TextLayout::Measure(*font, runs, s);
}

void Text::PopulateMesh(UiMesh& mesh, const Rect& rect) {
    ++g_layouts;
    std::shared_ptr<Font> font = GetFont();
    _builtPixelsPerUnit = PixelsPerUnit();
    if (!font) {
        // With -1 stored, a font that turns up later with another generation makes NeedsRebuild
        // return true.
        _builtGeneration = -1;
        return;
    }
    TextSettings settings{_fontSize, _builtPixelsPerUnit, _alignment, _wrap, _lineSpacing};
    std::vector<RichTextRun> runs = _richText ? RichText::Parse(_text) : std::vector<RichTextRun>{{_text, {}}};
    int generation = font->Generation();
    TextLayoutResult r = TextLayout::Build(*font, runs, settings, rect, mesh);
    if (font->Generation() != generation) {
        // The atlas filled up and was cleared half way: lay out again on the fresh one.
        mesh.Clear();
        r = TextLayout::Build(*font, runs, settings, rect, mesh);
    }
    // Read again because the layout may have changed it; storing the earlier value would make
    // NeedsRebuild ask for another rebuild at once.
    _builtGeneration = font->Generation();
    _lines = r.lines;
}

}  // namespace ef
