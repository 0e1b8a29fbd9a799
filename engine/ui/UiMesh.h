#pragma once
// The triangles of one graphic in its rectangle's own space (canvas units, relative to
// the pivot), built once and kept until the graphic changes.
#include <vector>

#include "engine/math/Types.h"

namespace ef {

struct UiVertex {
    Vector2 position{0};
    Vector2 uv{0};        ///< texture coordinates, top-left origin, v down
    Color color;          ///< multiplies the graphic's colour...
    bool overrideRgb = false;  ///< ...or replaces its RGB (rich-text colours), alpha still multiplied
};

struct UiMesh {
    std::vector<UiVertex> vertices;  ///< three per triangle

    void Clear() { vertices.clear(); }
    bool Empty() const { return vertices.empty(); }
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
    }
    /// An upright rectangle; `uvTopLeft` at its top-left corner.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvTopLeft, Vector2 uvBottomRight, const Color& color = Color::White(),
                 bool overrideRgb = false) {
        UiVertex bl{{min.x, min.y}, {uvTopLeft.x, uvBottomRight.y}, color, overrideRgb};
        UiVertex tl{{min.x, max.y}, {uvTopLeft.x, uvTopLeft.y}, color, overrideRgb};
        UiVertex tr{{max.x, max.y}, {uvBottomRight.x, uvTopLeft.y}, color, overrideRgb};
        UiVertex br{{max.x, min.y}, {uvBottomRight.x, uvBottomRight.y}, color, overrideRgb};
        AddTriangle(bl, tl, tr);
        AddTriangle(bl, tr, br);
    }
};

}  // namespace ef
