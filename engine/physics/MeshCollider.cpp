/*
 * Turns a vertex and index list into a Bullet collision shape. The setters store their data
 * unchecked and call ShapeChanged; MakeShape validates, scales and builds it as a hull or a
 * triangle tree. PhysicsWorld calls MakeShape when it attaches the collider, and weights it by
 * ShapeVolume when it finds a body's centre of mass.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderShape.h"

namespace ef {

EF_REGISTER_COMPONENT(MeshCollider)

namespace {
// Bullet inflates a hull by its margin; keep that below what a player could notice.
constexpr float kHullMargin = 0.005f;
}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    ShapeChanged();
}

std::string MeshCollider::CheckMesh() const {
    if (_triangles.size() % 3 != 0)
        return std::to_string(_triangles.size()) + " triangle indices, not a multiple of 3";
    // One bad index rejects the whole mesh, because MakeShape indexes _vertices unchecked. With 4
    // vertices, 4 and -1 both fail.
    for (size_t i = 0; i < _triangles.size(); ++i) {
        int index = _triangles[i];
        if (index < 0 || static_cast<size_t>(index) >= _vertices.size())
            return "triangle index " + std::to_string(i) + " is " + std::to_string(index) + ", outside the " +
                   std::to_string(_vertices.size()) + " vertices";
    }
    return {};
}

ColliderShape MeshCollider::MakeShape(const Vector3& lossyScale, bool mustBeConvex) const {
    ColliderShape out;
    if (_triangles.empty() || _vertices.empty()) return out;
    if (std::string problem = CheckMesh(); !problem.empty()) {
        Log::Error("MeshCollider on '" + GetGameObject()->GetName() + "': " + problem +
                   "; it collides with nothing until SetMesh gets a valid mesh");
        return out;
    }
    if (_convex || mustBeConvex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The false puts off the bounds update; recalcLocalAabb does it once after the loop.
        for (const Vector3& v : _vertices) hull->addPoint(bt::ToBt(v * lossyScale), false);
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        out.shape = std::move(hull);
        return out;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < _triangles.size(); i += 3)
        mesh->addTriangle(bt::ToBt(_vertices[_triangles[i]] * lossyScale),
                          bt::ToBt(_vertices[_triangles[i + 1]] * lossyScale),
                          bt::ToBt(_vertices[_triangles[i + 2]] * lossyScale));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    // Bullet's shape only points at the triangle data, so the mesh must travel with it and outlive
    // it.
    out.mesh = std::move(mesh);
    return out;
}

// Volume of the scaled bounding box, not of the mesh: corners at -1 and 1 with scale (2, 1, 1)
// give 4 * 2 * 2 = 16. Scaling before min and max keeps the sides non-negative under a mirroring
// scale.
float MeshCollider::ShapeVolume(const Vector3& lossyScale) const {
    if (_vertices.empty()) return 0;
    Vector3 lo(1e30f), hi(-1e30f);
    for (const Vector3& v : _vertices) {
        lo = glm::min(lo, v * lossyScale);
        hi = glm::max(hi, v * lossyScale);
    }
    Vector3 s = hi - lo;
    return s.x * s.y * s.z;
}

}  // namespace ef
