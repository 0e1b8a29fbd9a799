#pragma once
// A triangle mesh given in code (or in a scene file): vertices in the object's local
// frame, three indices per triangle.
//
// A static mesh collides as its exact triangles. A mesh that rides a rigid body, is a
// trigger or is marked convex collides as the convex hull of its vertices (Bullet's
// triangle meshes are for things that do not move, and two of them never meet).
#include <vector>

#include "engine/physics/Collider.h"

namespace ef {

class MeshCollider final : public Collider {
    EF_COMPONENT(MeshCollider, Collider)
public:
    static void Reflect(TypeBuilder<MeshCollider>& t) {
        t.Field("_vertices", &MeshCollider::_vertices)
            .Field("_triangles", &MeshCollider::_triangles)
            .Field("_convex", &MeshCollider::_convex);
    }
    /// Replaces the mesh. Bad indices (count not a multiple of 3, an index outside the
    /// vertices) log an error naming the object; the collider then collides with nothing.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& GetVertices() const { return _vertices; }
    const std::vector<int>& GetTriangles() const { return _triangles; }
    bool IsConvex() const { return _convex; }
    void SetConvex(bool convex);

    ColliderShape MakeShape(const Vector3& lossyScale, bool mustBeConvex) const override;
    float ShapeVolume(const Vector3& lossyScale) const override;

private:
    /// Empty when the triangles are usable, else what is wrong with them.
    std::string CheckMesh() const;

    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
    bool _convex = false;
};

}  // namespace ef
