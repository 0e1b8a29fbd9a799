#include "game/ai/AlertSymbolSprite.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpritePainter.h"

namespace game {

EF_REGISTER_COMPONENT(AlertSymbolSprite)

namespace {

using P = ef::SpritePainter;
using V = ef::Vector2;

// Distance functions of the glyphs on a 128-pixel square, y up. Both are drawn thick:
// from the game camera the symbol is a few dozen pixels tall on a phone.
float QuestionGlyph(V q) {
    const V hook(64, 84);
    // The hook: a ring with its lower-left quarter cut away, so it runs from the left,
    // over the top, down the right and back to the middle.
    const float arc = std::max(P::Ring(q, hook, 24, 9), -P::Box(q, hook + V(-20, -20), V(20, 20)));
    const float stem = P::Segment(q, V(64, 60), V(64, 46), 9);
    const float dot = P::Circle(q, V(64, 22), 10);
    return std::min({arc, stem, dot});
}

float ExclamationGlyph(V q) {
    const float bar = P::Polygon(q, {V(51, 112), V(77, 112), V(70, 44), V(58, 44)});
    const float dot = P::Circle(q, V(64, 22), 11);
    return std::min(bar - 2.0f, dot);
}

P::Shape GlyphOf(AlertSymbolShape shape) {
    switch (shape) {
        case AlertSymbolShape::Question: return QuestionGlyph;
        case AlertSymbolShape::Exclamation: return ExclamationGlyph;
    }
    return nullptr;
}

std::shared_ptr<ef::Texture> Paint(const P::Shape& glyph) {
    const int size = AlertSymbolSprite::PictureSize;
    P painter(size, size);
    painter.Fill([&glyph](V q) { return glyph(q) - 7.0f; }, ef::Color(0.08f, 0.07f, 0.10f, 1));
    painter.Fill(glyph, ef::Color::White());
    const std::vector<std::uint8_t> rgba = painter.ToRgba8();
    return std::make_shared<ef::Texture>(size, size, rgba.data());
}

}  // namespace

void AlertSymbolSprite::Reflect(ef::TypeBuilder<AlertSymbolSprite>& t) {
    t.Field("_renderer", &AlertSymbolSprite::_renderer).Field("_shape", &AlertSymbolSprite::_shape);
}

std::shared_ptr<ef::Texture> AlertSymbolSprite::Picture(AlertSymbolShape shape) {
    static std::map<AlertSymbolShape, std::shared_ptr<ef::Texture>> pictures;
    if (auto it = pictures.find(shape); it != pictures.end()) return it->second;
    const P::Shape glyph = GlyphOf(shape);
    if (!glyph) return nullptr;
    return pictures[shape] = Paint(glyph);
}

void AlertSymbolSprite::Awake() {
    ef::Renderer* renderer = _renderer.Get();
    std::shared_ptr<ef::Material> material = renderer ? renderer->GetSharedMaterial() : nullptr;
    std::shared_ptr<ef::Texture> picture = Picture(_shape);
    if (!material || !picture) {
        ef::Log::Error("AlertSymbolSprite on '" + GetGameObject()->GetName() + "': " +
                       (!material ? "_renderer has no material" : "_shape names no glyph") +
                       "; the symbol shows a plain square");
        return;
    }
    material->SetMainTexture(std::move(picture));
}

}  // namespace game
