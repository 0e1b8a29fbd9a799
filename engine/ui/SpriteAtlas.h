#pragma once
// The interface's pictures, drawn on the CPU at first use into one texture and found by
// name: SpriteAtlas::Get("coin"). Icons are white so an image's colour tints them; the
// coin is drawn in its own colours. Panels and buttons ("rounded_rect", "panel", ...)
// carry borders so sliced images keep their corners round at any size.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace ef {

class Texture;

class SpriteAtlas {
public:
    /// The sprite of that name, or nullptr (with a logged error naming it, once).
    static const Sprite* Get(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    static const std::shared_ptr<Texture>& AtlasTexture();
};

}  // namespace ef
