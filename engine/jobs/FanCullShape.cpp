/*
 * Reduces a box or a triangle to a footprint on the ground plane, a height range and a layer bit,
 * for cheap rejection before the exact ray tests. Each From fills the centre and four corners
 * first, then FinishCircle derives the radius from them, so that order matters. Every
 * approximation errs outward: a shape may be too large but must not be too small, or a hit would
 * be lost.
 */
#include "engine/jobs/FanCullShape.h"

#include <algorithm>
#include <cmath>

#include "engine/jobs/RaycastBox.h"
#include "engine/jobs/RaycastTriangle.h"

namespace ef {

namespace {
// A layer outside 0 to 31 gives 0, which shares no bit with any mask; it also avoids an undefined
// shift.
uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

void FinishCircle(FanCullShape& shape) {
    float r2 = 0;
    for (int k = 0; k < 4; ++k) {
        const float dx = shape.fx[k] - shape.cx, dz = shape.fz[k] - shape.cz;
        r2 = std::max(r2, dx * dx + dz * dz);
    }
    // A hair larger than the farthest corner, so rounding never leaves a corner out.
    shape.radius = std::sqrt(r2) * (1.0f + 1e-6f) + 1e-6f;
}
}  // namespace

FanCullShape FanCullShape::From(const RaycastBox& box) {
    FanCullShape shape;
    shape.cx = box.center.x;
    shape.cz = box.center.z;
    shape.yMin = box.min.y;
    shape.yMax = box.max.y;
    shape.layerBit = LayerBit(box.layer);

    // A box standing upright (one axis near vertical, as walls and furniture turned
    // about Y are) has a rectangle for its footprint; the small tilt of that axis is
    // covered by growing the rectangle. Anything else gets its bounding rectangle.
    int up = 0;
    // Compares magnitudes, since the upright axis may point down.
    for (int k = 1; k < 3; ++k)
        if (std::fabs(box.axes[k].y) > std::fabs(box.axes[up].y)) up = k;
    const Vector3& a = box.axes[up];
    const float tilt = std::sqrt(a.x * a.x + a.z * a.z);
    if (tilt < 0.01f) {
        const int i = (up + 1) % 3, j = (up + 2) % 3;
        // Leaning shifts the top and bottom faces sideways by up to tilt times the half height:
        // with 0.005 and 2, that is 0.01, grown here to 0.01101.
        const float grow = 1.1f * tilt * box.halfExtents[up] + 1e-5f;
        const float hi = box.halfExtents[i] + grow, hj = box.halfExtents[j] + grow;
        const float ix = box.axes[i].x * hi, iz = box.axes[i].z * hi;
        const float jx = box.axes[j].x * hj, jz = box.axes[j].z * hj;
        // These signs walk the rectangle's edge, so neighbouring corners share a side.
        const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            shape.fx[k] = box.center.x + sx[k] * ix + sz[k] * jx;
            shape.fz[k] = box.center.z + sx[k] * iz + sz[k] * jz;
        }
    } else {
        const float xs[4] = {box.min.x, box.max.x, box.max.x, box.min.x};
        const float zs[4] = {box.min.z, box.min.z, box.max.z, box.max.z};
        for (int k = 0; k < 4; ++k) {
            shape.fx[k] = xs[k];
            shape.fz[k] = zs[k];
        }
    }
    FinishCircle(shape);
    return shape;
}

FanCullShape FanCullShape::From(const RaycastTriangle& triangle) {
    FanCullShape shape;
    const Vector3 v[3] = {triangle.v0, triangle.V1(), triangle.V2()};
    shape.cx = (v[0].x + v[1].x + v[2].x) / 3.0f;
    shape.cz = (v[0].z + v[1].z + v[2].z) / 3.0f;
    shape.yMin = std::min({v[0].y, v[1].y, v[2].y});
    shape.yMax = std::max({v[0].y, v[1].y, v[2].y});
    shape.layerBit = LayerBit(triangle.layer);
    for (int k = 0; k < 4; ++k) {
        // Index 3 is clamped to 2, so the fourth side has zero length.
        shape.fx[k] = v[std::min(k, 2)].x;
        shape.fz[k] = v[std::min(k, 2)].z;
    }
    FinishCircle(shape);
    return shape;
}

// The bounds come from the corners, so they include an upright box's growth.
float FanCullShape::FootprintMinX() const { return std::min({fx[0], fx[1], fx[2], fx[3]}); }
float FanCullShape::FootprintMaxX() const { return std::max({fx[0], fx[1], fx[2], fx[3]}); }
float FanCullShape::FootprintMinZ() const { return std::min({fz[0], fz[1], fz[2], fz[3]}); }
float FanCullShape::FootprintMaxZ() const { return std::max({fz[0], fz[1], fz[2], fz[3]}); }

}  // namespace ef
