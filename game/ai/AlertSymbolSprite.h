#pragma once
// The picture on an alert symbol's quad: a fat glyph ("?" or "!") with a dark outline,
// painted once per glyph at first use (the game ships no drawn art) and tinted by the
// renderer's material colour, so one picture serves every colour. Set on the renderer's
// material before the first frame; all guards share the material of their prefab.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ai/AlertSymbolShape.h"

namespace ef {
class Renderer;
class Texture;
}  // namespace ef

namespace game {

class AlertSymbolSprite : public ef::Behaviour {
    EF_COMPONENT(AlertSymbolSprite, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<AlertSymbolSprite>& t);

    /// Pixels along each side of a glyph's picture.
    static constexpr int PictureSize = 128;

    /// The glyph in white with a dark outline on a transparent square; null for a value
    /// that names no glyph.
    static std::shared_ptr<ef::Texture> Picture(AlertSymbolShape shape);

    void Awake() override;

    ef::Ref<ef::Renderer> _renderer;
    AlertSymbolShape _shape = AlertSymbolShape::Question;
};

}  // namespace game
