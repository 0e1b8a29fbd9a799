#pragma once
// Last of the three chained cone jobs: turns each cone's ray end points into a triangle
// fan in the cone's own space, one job index per cone. Vertex 0 of a cone is its centre;
// vertex i + 1 is where ray i ends (its hit, or its full length when nothing was hit);
// triangle i is (0, i + 1, i + 2), so each cone's slice is a complete mesh by itself.
#include <cstdint>
#include <span>

#include "engine/jobs/RaycastCommand.h"
#include "engine/jobs/RayHit.h"
#include "game/vision/CharacterFieldOfView.h"

namespace game {

class FieldOfViewCalculationsJob {
public:
    std::span<const CharacterFieldOfView::Data> DataArray;
    std::span<const ef::RayHit> RaycastResults;
    std::span<const ef::RaycastCommand> Commands;
    std::span<std::int32_t> Triangles;
    std::span<ef::Vector3> Vertices;
    int RaycastsPerEntity = 0;
    int VerticesCount = 0;
    int TrianglesCount = 0;

    /// One cone. Call on a copy of the job per thread: the cone's data is kept in it.
    void Execute(int index);

    /// Where ray `j` (of the whole batch) ends: its hit point, or origin + direction ×
    /// length when it hit nothing.
    ef::Vector3 GetHitPoint(int j) const;

private:
    void CalculateMeshData(int index);

    CharacterFieldOfView::Data _data;
};

}  // namespace game
