#pragma once
// The frame's 2D overlay: textured, coloured triangles in screen pixels, drawn after the
// 3D scene in the order they were added, alpha-blended (straight alpha), without depth.
//
// How to use it (the ui does this every frame):
//   OverlayBatch& overlay = RenderSystem::Get().Overlay();
//   overlay.AddQuad({10, 10}, {110, 60}, Color(1, 1, 1, 0.5f));               // plain rectangle
//   overlay.AddQuad(min, max, tint, atlas, uvTopLeft, uvBottomRight, clip);    // glyph or sprite
//   overlay.AddTriangles(vertices, texture, clip);                             // any shape
// - Positions: screen pixels, origin bottom-left, y up (same as Input).
// - Texture coordinates: see Texture.h (uv (0,0) = top-left texel of the data, v down).
//   A null texture means plain white, so the vertex colour alone shows.
// - Scissor: optional clip rectangle in screen pixels (bottom-left origin), e.g. a
//   scroll view's viewport.
// - Consecutive additions with the same texture and scissor join one draw command, so
//   keep a glyph atlas in one texture and add a label's quads together.
// - The render system draws the batch during its Render and then clears it: fill it
//   before that, in Update/LateUpdate hooks or a system's AfterLateUpdate (or in Render
//   with an Order() below RenderSystem::SystemOrder). Textures must stay alive until drawn;
//   the batch holds a reference to each one it uses.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Texture.h"

namespace ef {

class OverlayBatch {
public:
    struct Vertex {
        Vector2 position{0};  ///< screen pixels, origin bottom-left
        Vector2 uv{0};        ///< top-left origin, v down
        Color color;          ///< multiplies the texel
    };
    /// Clip rectangle in screen pixels, origin bottom-left.
    struct Scissor {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Scissor&) const = default;
    };
    /// A run of triangles that share a texture and a scissor.
    struct Command {
        std::shared_ptr<Texture> texture;  ///< never null (white stands in)
        std::optional<Scissor> scissor;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;  ///< a multiple of 3
    };

    /// Appends triangles (three vertices each; a trailing partial triangle is dropped).
    void AddTriangles(std::span<const Vertex> vertices, std::shared_ptr<Texture> texture = nullptr,
                      const std::optional<Scissor>& scissor = std::nullopt);
    /// An axis-aligned rectangle from `min` (bottom-left) to `max` (top-right), upright:
    /// `uvTopLeft` maps to its top-left corner and `uvBottomRight` to its bottom-right.
    void AddQuad(Vector2 min, Vector2 max, const Color& color, std::shared_ptr<Texture> texture = nullptr,
                 Vector2 uvTopLeft = {0, 0}, Vector2 uvBottomRight = {1, 1},
                 const std::optional<Scissor>& scissor = std::nullopt);
    void Clear();

    bool Empty() const { return _commands.empty(); }
    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<Command>& Commands() const { return _commands; }

private:
    Command& CommandFor(std::shared_ptr<Texture> texture, const std::optional<Scissor>& scissor);

    std::vector<Vertex> _vertices;
    std::vector<Command> _commands;
};

}  // namespace ef
