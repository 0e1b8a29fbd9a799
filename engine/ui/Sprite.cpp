#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace ef {

// Half a texel in from the picture's edge: a small sprite stretched over a large
// rectangle would otherwise blend its edge texels with the atlas padding next to them,
// fading the whole border of the rectangle.
Vector2 Sprite::UvTopLeft() const {
    if (!texture) return {0, 0};
    return {(x + 0.5f) / texture->Width(), (y + 0.5f) / texture->Height()};
}

Vector2 Sprite::UvBottomRight() const {
    if (!texture) return {1, 1};
    return {(x + width - 0.5f) / texture->Width(), (y + height - 0.5f) / texture->Height()};
}

}  // namespace ef
