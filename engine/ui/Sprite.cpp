#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace ef {

Vector2 Sprite::UvTopLeft() const {
    if (!texture) return {0, 0};
    return {static_cast<float>(x) / texture->Width(), static_cast<float>(y) / texture->Height()};
}

Vector2 Sprite::UvBottomRight() const {
    if (!texture) return {1, 1};
    return {static_cast<float>(x + width) / texture->Width(), static_cast<float>(y + height) / texture->Height()};
}

}  // namespace ef
