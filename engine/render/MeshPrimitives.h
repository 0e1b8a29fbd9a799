#pragma once
// Primitive meshes for level geometry and stand-in models, centred on the origin, with
// normals and texture coordinates, front faces outward. Sizes follow the usual engine
// defaults: a unit box and sphere, a capsule and cylinder 2 high and 1 across along Y,
// a unit quad in the XY plane facing −Z, a 10 × 10 plane in XZ facing +Y.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace ef {

class MeshPrimitives {
public:
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitudeSegments = 24, int latitudeSegments = 16);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 20, int capRings = 6);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Quad(const Vector2& size = Vector2(1));
    static std::shared_ptr<Mesh> Plane(const Vector2& size = Vector2(10), int subdivisions = 10);

    /// One shared instance per primitive name ("Box", "Sphere", "Capsule", "Cylinder",
    /// "Quad", "Plane") with the default sizes; null for other names. Do not edit it:
    /// every renderer using the name shares it.
    static std::shared_ptr<Mesh> Shared(const std::string& name);
};

}  // namespace ef
