/*
 * Fills a new mesh with a flat grid of points one unit apart in the z = 0 plane and shows it.
 */
#include "game/octopus/QuadGenerator.h"

namespace game {

EF_REGISTER_COMPONENT(QuadGenerator)

void QuadGenerator::Reflect(ef::TypeBuilder<QuadGenerator>& t) {
    t.Field("_xSize", &QuadGenerator::_xSize).Field("_ySize", &QuadGenerator::_ySize);
}

void QuadGenerator::Generate() {
    _mesh = std::make_shared<ef::Mesh>("Grid");
    // Cleared so that a repeated call doesn't append a second grid.
    Vertices.clear();
    Vertices.reserve(static_cast<size_t>(_xSize + 1) * (_ySize + 1));
    // Rows run along x, so point (x, y) has index y * (_xSize + 1) + x: sizes 2 and 1 give 6
    // points, with (1, 1) at index 4.
    for (int y = 0; y <= _ySize; ++y)
        for (int x = 0; x <= _xSize; ++x) Vertices.emplace_back(float(x), float(y), 0.0f);
    _mesh->SetVertices(Vertices);
    ShowMesh();
}

}  // namespace game
