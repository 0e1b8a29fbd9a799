#pragma once
// A label: UTF-8 text with optional colour tags, drawn with the game's font. Its glyph
// quads are laid out once and kept; they are laid out again only when the text, its
// settings, its rectangle's size or the canvas scale change, never for a colour change
// or a move. `LayoutCount()` counts the layouts of all texts (benchmarks and tests
// watch it to see an unchanged canvas cost no text work).
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace ef {

class Font;

class Text : public Graphic {
    EF_COMPONENT(Text, Graphic)
public:
    static void Reflect(TypeBuilder<Text>& t);

    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a);
    /// Lines break at the rectangle's width (otherwise they run past it).
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap);
    bool RichTextEnabled() const { return _richText; }
    void SetRichText(bool rich);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    /// The font (DejaVu Sans unless set).
    const std::shared_ptr<Font>& GetFont() const;
    void SetFont(std::shared_ptr<Font> font);

    /// The size the text needs on one line per paragraph, canvas units.
    Vector2 PreferredSize() const;
    /// Lines in the last layout.
    int LineCount() const { return _lines; }

    static long long LayoutCount();

protected:
    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
    std::shared_ptr<Texture> MainTexture() const override;
    bool NeedsRebuild() const override;

private:
    float PixelsPerUnit() const;

    std::string _text;
    int _fontSize = 32;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    bool _richText = true;
    float _lineSpacing = 1;
    std::shared_ptr<Font> _font;

    // What the current mesh was built with.
    int _builtGeneration = -1;
    float _builtPixelsPerUnit = -1;
    int _lines = 0;
};

}  // namespace ef
