/*
 * Collects overlay triangles into one vertex array plus a list of commands, each covering a
 * contiguous run of it. Quads are turned into triangles and take the same path, which either
 * extends the last command or opens a new one.
 */
#include "engine/render/OverlayBatch.h"

namespace ef {

OverlayBatch::Command& OverlayBatch::CommandFor(std::shared_ptr<Texture> texture,
                                                const std::optional<Scissor>& scissor) {
    // Replaced before the comparison, so consecutive untextured additions can match and merge.
    if (!texture) texture = Texture::White();
    if (!_commands.empty()) {
        Command& last = _commands.back();
        // Only the last command is considered; joining an earlier one would change the draw order
        // and break its contiguous range.
        if (last.texture == texture && last.scissor == scissor) return last;
    }
    Command c;
    c.texture = std::move(texture);
    c.scissor = scissor;
    c.firstVertex = static_cast<std::uint32_t>(_vertices.size());
    _commands.push_back(std::move(c));
    return _commands.back();
}

void OverlayBatch::AddTriangles(std::span<const Vertex> vertices, std::shared_ptr<Texture> texture,
                                const std::optional<Scissor>& scissor) {
    const size_t count = vertices.size() - vertices.size() % 3;
    if (count == 0) return;
    // Must come before the insert, because a new command takes the current array size as its first
    // vertex.
    Command& c = CommandFor(std::move(texture), scissor);
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.begin() + count);
    c.vertexCount += static_cast<std::uint32_t>(count);
}

void OverlayBatch::AddQuad(Vector2 min, Vector2 max, const Color& color, std::shared_ptr<Texture> texture,
                           Vector2 uvTopLeft, Vector2 uvBottomRight, const std::optional<Scissor>& scissor) {
    // Screen y grows up and texture v grows down, so the bottom edge takes the larger v.
    const Vertex bl{{min.x, min.y}, {uvTopLeft.x, uvBottomRight.y}, color};
    const Vertex br{{max.x, min.y}, {uvBottomRight.x, uvBottomRight.y}, color};
    const Vertex tr{{max.x, max.y}, {uvBottomRight.x, uvTopLeft.y}, color};
    const Vertex tl{{min.x, max.y}, {uvTopLeft.x, uvTopLeft.y}, color};
    const Vertex quad[6] = {bl, br, tr, bl, tr, tl};
    AddTriangles(quad, std::move(texture), scissor);
}

void OverlayBatch::Clear() {
    _vertices.clear();
    _commands.clear();
}

}  // namespace ef
