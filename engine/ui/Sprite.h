#pragma once
// A picture inside a texture: the texel rectangle it covers and, for pictures that
// stretch (panels, buttons), the borders that keep their size when it is sliced.
#include <memory>
#include <string>

#include "engine/math/Types.h"

namespace ef {

class Texture;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    int x = 0, y = 0, width = 0, height = 0;  ///< texels, top-left origin
    /// Sliced borders in texels: left, bottom, right, top (0: the sprite does not slice).
    Vector4 border{0};

    Vector2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    /// Texture coordinates of the picture's top-left and bottom-right corners (the
    /// centres of the corner texels).
    Vector2 UvTopLeft() const;
    Vector2 UvBottomRight() const;
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace ef
