#include "game/vision/FieldOfViewCalculationsJob.h"

#include "engine/jobs/Float4.h"

namespace game {

namespace {

/// Where a ray ends: its hit point, or origin + direction × length when it hit nothing.
/// Both are worked out and one kept, so the mesh loop does not branch on hit or miss.
inline ef::Vector3 EndOfRay(const ef::RayHit& hit, const ef::RaycastCommand& command) {
    const ef::Vector3 full = command.origin + command.direction * command.distance;
    return hit.IsHit() ? hit.point : full;
}

}  // namespace

void FieldOfViewCalculationsJob::Execute(int index) {
    _data = DataArray[static_cast<size_t>(index)];
    CalculateMeshData(index);
}

ef::Vector3 FieldOfViewCalculationsJob::GetHitPoint(int j) const {
    return EndOfRay(RaycastResults[static_cast<size_t>(j)], Commands[static_cast<size_t>(j)]);
}

void FieldOfViewCalculationsJob::CalculateMeshData(int index) {
    const int vbase = index * VerticesCount, tbase = index * TrianglesCount, rbase = index * RaycastsPerEntity;
    const ef::Matrix4& toLocal = _data.WorldToLocalMatrix;
    // The matrix's columns four-wide: a point p goes to (c0 p.x + c1 p.y) + (c2 p.z + c3),
    // the operations and their order of the matrix-times-vector product with w = 1, so
    // every vertex is the same to the bit.
    ef::Float4 column[4];
    for (int c = 0; c < 4; ++c)
        column[c] = ef::Float4::Set(toLocal[c][0], toLocal[c][1], toLocal[c][2], toLocal[c][3]);
    Vertices[static_cast<size_t>(vbase)] = ef::Vector3(0);
    const std::span<const ef::RayHit> hits = RaycastResults.subspan(static_cast<size_t>(rbase));
    const std::span<const ef::RaycastCommand> commands = Commands.subspan(static_cast<size_t>(rbase));
    ef::Vector3* out = &Vertices[static_cast<size_t>(vbase + 1)];
    for (int i = 0; i < VerticesCount - 1; ++i) {
        const ef::Vector3 p = EndOfRay(hits[static_cast<size_t>(i)], commands[static_cast<size_t>(i)]);
        const ef::Float4 local = (column[0] * ef::Float4::Broadcast(p.x) + column[1] * ef::Float4::Broadcast(p.y)) +
                                 (column[2] * ef::Float4::Broadcast(p.z) + column[3]);
        float lanes[4];
        local.Store(lanes);
        out[i] = {lanes[0], lanes[1], lanes[2]};
    }
    std::int32_t* triangle = &Triangles[static_cast<size_t>(tbase)];
    for (int i = 0; i < VerticesCount - 2; ++i, triangle += 3) {
        triangle[0] = 0;
        triangle[1] = i + 1;
        triangle[2] = i + 2;
    }
}

}  // namespace game
