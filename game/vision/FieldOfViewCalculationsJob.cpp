#include "game/vision/FieldOfViewCalculationsJob.h"

namespace game {

void FieldOfViewCalculationsJob::Execute(int index) {
    _data = DataArray[static_cast<size_t>(index)];
    CalculateMeshData(index);
}

ef::Vector3 FieldOfViewCalculationsJob::GetHitPoint(int j) const {
    const ef::RayHit& hit = RaycastResults[static_cast<size_t>(j)];
    if (hit.IsHit()) return hit.point;
    const ef::RaycastCommand& command = Commands[static_cast<size_t>(j)];
    return command.origin + command.direction * command.distance;
}

void FieldOfViewCalculationsJob::CalculateMeshData(int index) {
    const int vbase = index * VerticesCount, tbase = index * TrianglesCount, rbase = index * RaycastsPerEntity;
    const ef::Matrix4& toLocal = _data.WorldToLocalMatrix;
    Vertices[static_cast<size_t>(vbase)] = ef::Vector3(0);
    for (int i = 0; i < VerticesCount - 1; ++i) {
        const ef::Vector3 p = GetHitPoint(rbase + i);
        Vertices[static_cast<size_t>(vbase + i + 1)] = ef::Vector3(toLocal * ef::Vector4(p, 1));
        if (i < VerticesCount - 2) {
            std::int32_t* triangle = &Triangles[static_cast<size_t>(tbase + 3 * i)];
            triangle[0] = 0;
            triangle[1] = i + 1;
            triangle[2] = i + 2;
        }
    }
}

}  // namespace game
