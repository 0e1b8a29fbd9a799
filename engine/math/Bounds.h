#pragma once
// An axis-aligned box given by its centre and half-size (extents), in whatever space the
// owner says (a mesh's local space, the world).
#include <algorithm>

#include "engine/math/Types.h"

namespace ef {

struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};  ///< half the size on each axis, never negative

    Bounds() = default;
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(glm::abs(size) * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return Bounds((min + max) * 0.5f, max - min); }

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }

    /// Grows to contain the point.
    void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max())); }
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    bool Contains(const Vector3& p) const {
        return glm::all(glm::lessThanEqual(Min(), p)) && glm::all(glm::lessThanEqual(p, Max()));
    }
    bool Intersects(const Bounds& b) const {
        return glm::all(glm::lessThanEqual(Min(), b.Max())) && glm::all(glm::lessThanEqual(b.Min(), Max()));
    }
    /// The box around this box carried by an affine matrix (exact for the box, not tight
    /// for what it encloses).
    Bounds Transformed(const Matrix4& m) const {
        const Vector3 c = Vector3(m * Vector4(center, 1.0f));
        const glm::mat3 a(m);
        const glm::mat3 absA(glm::abs(a[0]), glm::abs(a[1]), glm::abs(a[2]));
        return Bounds(c, 2.0f * (absA * extents));
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace ef
