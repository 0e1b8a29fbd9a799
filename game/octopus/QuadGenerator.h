#pragma once
// A flat test grid of (_xSize + 1) × (_ySize + 1) points; it makes no triangles.
#include "game/octopus/MeshGenerator.h"

namespace game {

class QuadGenerator : public MeshGenerator {
    EF_COMPONENT(QuadGenerator, MeshGenerator)
public:
    static void Reflect(ef::TypeBuilder<QuadGenerator>& t);
    void Generate() override;
};

}  // namespace game
