#pragma once

// Tiny levels for the navigation tests, built from boxes. Floors are 0.2 m slabs whose top is at
// y = 0; walls are 0.4 m thick and 2.5 m high.

#include "engine/navigation/Navigation.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace ef::navtest {

constexpr float WallHalfThickness = 0.2f;

inline void AddFloor(NavMeshInput& input, float minX, float minZ, float maxX, float maxZ)
{
    input.AddBoxGeometry({0.5f * (minX + maxX), -0.1f, 0.5f * (minZ + maxZ)},
                         {0.5f * (maxX - minX), 0.1f, 0.5f * (maxZ - minZ)});
}

/// A wall along X at `z`, from `minX` to `maxX`.
inline void AddWallAlongX(NavMeshInput& input, float z, float minX, float maxX)
{
    input.AddBoxGeometry({0.5f * (minX + maxX), 1.25f, z}, {0.5f * (maxX - minX), 1.25f, WallHalfThickness});
}

/// A wall along Z at `x`, from `minZ` to `maxZ`.
inline void AddWallAlongZ(NavMeshInput& input, float x, float minZ, float maxZ)
{
    input.AddBoxGeometry({x, 1.25f, 0.5f * (minZ + maxZ)}, {WallHalfThickness, 1.25f, 0.5f * (maxZ - minZ)});
}

/// 20 x 20 m of open floor centred on the origin.
inline NavMeshInput OpenFloor(float half = 10.0f)
{
    NavMeshInput input;
    AddFloor(input, -half, -half, half, half);
    return input;
}

/// Open floor with a 12 m wall across z = 0 (x from -6 to 6): the way from -Z to +Z goes round it.
inline NavMeshInput WallLevel()
{
    NavMeshInput input = OpenFloor();
    AddWallAlongX(input, 0.0f, -6.0f, 6.0f);
    return input;
}

/// A wall across z = 0 from side to side with a 2 m gap at x in [-1, 1], and a second gap at
/// x in [6, 8] when `secondGap` is set.
inline NavMeshInput GapLevel(bool secondGap)
{
    NavMeshInput input = OpenFloor();
    if (secondGap) {
        AddWallAlongX(input, 0.0f, -10.0f, -1.0f);
        AddWallAlongX(input, 0.0f, 1.0f, 6.0f);
        AddWallAlongX(input, 0.0f, 8.0f, 10.0f);
    } else {
        AddWallAlongX(input, 0.0f, -10.0f, -1.0f);
        AddWallAlongX(input, 0.0f, 1.0f, 10.0f);
    }
    return input;
}

/// Open floor with a closed 5 x 5 m room (walls all round, floor inside) centred on (6, 6).
inline NavMeshInput EnclosedRoomLevel()
{
    NavMeshInput input = OpenFloor();
    AddWallAlongX(input, 3.5f, 3.3f, 8.7f);
    AddWallAlongX(input, 8.5f, 3.3f, 8.7f);
    AddWallAlongZ(input, 3.5f, 3.3f, 8.7f);
    AddWallAlongZ(input, 8.5f, 3.3f, 8.7f);
    return input;
}

inline constexpr glm::vec3 EnclosedRoomCentre{6.0f, 0.0f, 6.0f};

inline std::unique_ptr<NavMesh> BakeOrFail(const NavMeshInput& input, const NavMeshBuildSettings& settings = {})
{
    NavMeshBakeResult result = NavMesh::Bake(input, settings);
    EXPECT_TRUE(result) << result.Message;
    return std::move(result.Mesh);
}

/// Whether the segment a-b crosses the (grown) rectangle [minX, maxX] x [minZ, maxZ], seen from above.
inline bool SegmentCrossesRect(glm::vec3 a, glm::vec3 b, float minX, float minZ, float maxX, float maxZ)
{
    // Liang-Barsky clipping of the segment against the rectangle.
    float t0 = 0.0f, t1 = 1.0f;
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float p[4] = {-dx, dx, -dz, dz};
    const float q[4] = {a.x - minX, maxX - a.x, a.z - minZ, maxZ - a.z};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0f) {
            if (q[i] < 0.0f) {
                return false;
            }
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0.0f) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

} // namespace ef::navtest
