#pragma once
// Internal: what the fan kernel knows of a collider before testing rays against it —
// its footprint on the ground plane (a convex quadrilateral containing the collider's
// projection; a triangle repeats its last corner), a circle around that, its height
// range and its layer bit.
#include <cstdint>

namespace ef {

struct RaycastBox;
struct RaycastTriangle;

struct FanCullShape {
    float cx = 0, cz = 0;  ///< circle centre on the ground plane (x, z)
    float radius = 0;      ///< circle radius, containing every footprint corner
    float yMin = 0, yMax = 0;
    uint32_t layerBit = 0;
    float fx[4] = {}, fz[4] = {};  ///< footprint corners in order around it

    static FanCullShape From(const RaycastBox& box);
    static FanCullShape From(const RaycastTriangle& triangle);

    float FootprintMinX() const;
    float FootprintMaxX() const;
    float FootprintMinZ() const;
    float FootprintMaxZ() const;
};

}  // namespace ef
