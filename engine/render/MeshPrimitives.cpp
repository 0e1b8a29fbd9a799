#include "engine/render/MeshPrimitives.h"

#include <cmath>
#include <map>

#include "engine/math/MathUtil.h"

namespace ef {

namespace {
using Math::Pi;

struct Builder {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    /// A quad whose corners run top-left, top-right, bottom-right, bottom-left as seen
    /// from its front: clockwise on screen, the front-face winding.
    void Quad(std::uint32_t tl, std::uint32_t tr, std::uint32_t br, std::uint32_t bl) {
        indices.insert(indices.end(), {tl, tr, br, tl, br, bl});
    }
    /// A flat face: `right` and `down` are half-size axes as seen from the front, which
    /// lies toward right × down. Subdivided n × n.
    void Face(const Vector3& center, const Vector3& right, const Vector3& down, int n = 1) {
        const Vector3 normal = glm::normalize(glm::cross(right, down));
        const auto first = static_cast<std::uint32_t>(positions.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const float u = float(i) / n, v = float(j) / n;
                Add(center + right * (2 * u - 1) + down * (2 * v - 1), normal, {u, v});
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const std::uint32_t tl = first + j * (n + 1) + i;
                Quad(tl, tl + 1, tl + n + 2, tl + n + 1);
            }
    }
    /// A surface of revolution about Y: `profile(t)` gives (distance from the axis,
    /// height) for t from the bottom (0) to the top (1), `normalAt(t)` the profile's
    /// outward normal in the same (radial, up) plane.
    template <class P, class N>
    void Revolve(int segments, int rows, P profile, N normalAt) {
        const auto first = static_cast<std::uint32_t>(positions.size());
        for (int j = 0; j <= rows; ++j) {
            const float t = float(j) / rows;
            const Vector2 rp = profile(t), rn = normalAt(t);
            for (int i = 0; i <= segments; ++i) {
                const float phi = 2 * Pi * i / segments;
                const Vector3 radial(std::sin(phi), 0, std::cos(phi));
                Add(radial * rp.x + Vector3(0, rp.y, 0), Math::Normalized(radial * rn.x + Vector3(0, rn.y, 0)),
                    {1 - float(i) / segments, 1 - t});
            }
        }
        // Seen from outside, going round (+φ, clockwise from above) moves left, so the
        // quad's top-left corner is the upper row's next column.
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < segments; ++i) {
                const std::uint32_t lower = first + j * (segments + 1) + i;
                const std::uint32_t upper = lower + segments + 1;
                Quad(upper + 1, upper, lower, lower + 1);
            }
    }
    /// A flat disc at height y facing up (+Y) or down.
    void Disc(float radius, float y, bool up, int segments) {
        const Vector3 n = up ? Vec3::Up : Vec3::Down;
        const std::uint32_t c = Add({0, y, 0}, n, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(positions.size());
        for (int i = 0; i <= segments; ++i) {
            const float phi = 2 * Pi * i / segments;
            Add({radius * std::sin(phi), y, radius * std::cos(phi)}, n,
                {0.5f + 0.5f * std::sin(phi), 0.5f - 0.5f * std::cos(phi)});
        }
        // Seen from above, +φ turns clockwise (yaw 90 is +X), so the upward disc takes
        // (centre, i, i+1) and the downward one the reverse.
        for (int i = 0; i < segments; ++i) {
            if (up) indices.insert(indices.end(), {c, first + i, first + i + 1});
            else indices.insert(indices.end(), {c, first + i + 1, first + i});
        }
    }
    std::shared_ptr<Mesh> Finish(const std::string& name) {
        auto m = std::make_shared<Mesh>(name);
        m->SetVertices(positions);
        m->SetNormals(normals);
        m->SetUVs(uvs);
        m->SetTriangles(std::span<const std::uint32_t>(indices));
        return m;
    }
};
}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::Box(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    const Vector3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    b.Face(z, -x, -y);   // +Z
    b.Face(-z, x, -y);   // −Z
    b.Face(x, z, -y);    // +X
    b.Face(-x, -z, -y);  // −X
    b.Face(y, x, -z);    // +Y
    b.Face(-y, -x, -z);  // −Y
    return b.Finish("Box");
}

std::shared_ptr<Mesh> MeshPrimitives::Sphere(float radius, int longitudeSegments, int latitudeSegments) {
    Builder b;
    b.Revolve(std::max(longitudeSegments, 3), std::max(latitudeSegments, 2),
              [&](float t) {
                  const float theta = Pi * (t - 0.5f);
                  return Vector2(radius * std::cos(theta), radius * std::sin(theta));
              },
              [&](float t) {
                  const float theta = Pi * (t - 0.5f);
                  return Vector2(std::cos(theta), std::sin(theta));
              });
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MeshPrimitives::Capsule(float radius, float height, int segments, int capRings) {
    Builder b;
    const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
    capRings = std::max(capRings, 1);
    // Rows: a bottom cap, one straight span, a top cap; t walks the profile's angle.
    const int rows = capRings * 2 + 1;
    auto angleAt = [&](int row) {
        if (row <= capRings) return Pi * (float(row) / capRings - 1) * 0.5f;  // −π/2 .. 0
        return Pi * (float(row - capRings - 1) / capRings) * 0.5f;            //  0 .. π/2
    };
    auto rowOf = [&](float t) { return static_cast<int>(std::lround(t * rows)); };
    b.Revolve(std::max(segments, 3), rows,
              [&](float t) {
                  const int row = rowOf(t);
                  const float a = angleAt(row);
                  const float centre = row <= capRings ? -half : half;
                  return Vector2(radius * std::cos(a), centre + radius * std::sin(a));
              },
              [&](float t) {
                  const float a = angleAt(rowOf(t));
                  return Vector2(std::cos(a), std::sin(a));
              });
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> MeshPrimitives::Cylinder(float radius, float height, int segments) {
    Builder b;
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    b.Revolve(segments, 1, [&](float t) { return Vector2(radius, -h + t * height); },
              [](float) { return Vector2(1, 0); });
    b.Disc(radius, h, true, segments);
    b.Disc(radius, -h, false, segments);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MeshPrimitives::Quad(const Vector2& size) {
    Builder b;
    // Faces −Z, toward a camera at the origin's default view direction.
    b.Face(Vec3::Zero, Vector3(size.x * 0.5f, 0, 0), Vector3(0, -size.y * 0.5f, 0));
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> MeshPrimitives::Plane(const Vector2& size, int subdivisions) {
    Builder b;
    b.Face(Vec3::Zero, Vector3(size.x * 0.5f, 0, 0), Vector3(0, 0, -size.y * 0.5f), std::max(subdivisions, 1));
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MeshPrimitives::Shared(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> m;
    if (name == "Box") m = Box();
    else if (name == "Sphere") m = Sphere();
    else if (name == "Capsule") m = Capsule();
    else if (name == "Cylinder") m = Cylinder();
    else if (name == "Quad") m = Quad();
    else if (name == "Plane") m = Plane();
    if (m) cache[name] = m;
    return m;
}

}  // namespace ef
