#pragma once
// A plain ray cast to check the engine's against: every collider tested in double
// precision, no acceleration, no culling. It keeps the engine's rules: a ray starting
// inside a box ignores that box, triangles are two-sided, a hit at the full length counts.
//
// `grow` inflates every collider (shrinks it when negative): a ray whose answer changes
// between +grow and −grow grazes an edge or starts on a surface, and two exact
// implementations may then differ only by rounding.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <random>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/jobs/Jobs.h"

namespace ef::test {

struct ReferenceHit {
    bool hit = false;
    double t = 0;
    int id = RayHit::NoCollider;
    glm::dvec3 point{0};
};

class ReferenceWorld {
public:
    struct Box {
        glm::dvec3 center, half;
        glm::dmat3 axes;  // columns: the box's axes in world space
        double radius;
        int layer, id;
    };
    struct Triangle {
        glm::dvec3 a, b, c;
        int layer, id;
    };

    void AddBox(const RaycastBoxDesc& d) { boxes.push_back(ToBox(d)); }
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int layer, int id) {
        triangles.push_back({glm::dvec3(a), glm::dvec3(b), glm::dvec3(c), layer, id});
    }
    static Box ToBox(const RaycastBoxDesc& d) {
        Box b;
        b.center = glm::dvec3(d.center);
        b.half = glm::dvec3(d.halfExtents);
        b.axes = glm::mat3_cast(glm::normalize(glm::dquat(d.rotation)));
        b.radius = glm::length(b.half);
        b.layer = d.layer;
        b.id = d.colliderId;
        return b;
    }

    ReferenceHit Cast(const RaycastCommand& c, double grow = 0) const {
        ReferenceHit result;
        const glm::dvec3 o(c.origin);
        glm::dvec3 d(c.direction);
        if (glm::length(d) == 0 || !(c.distance > 0)) return result;
        d = glm::normalize(d);
        double best = c.distance;
        auto take = [&](double t, int id) {
            if (t <= best) {
                best = t;
                result = {true, t, id, o + d * t};
            }
        };
        for (const Box& b : boxes) {
            if (!(c.layerMask & (1u << b.layer))) continue;
            // Skip boxes the segment cannot come near.
            const glm::dvec3 toCenter = b.center - o;
            const double along = glm::clamp(glm::dot(toCenter, d), 0.0, best);
            if (glm::length(toCenter - d * along) > b.radius + std::fabs(grow) + 1e-6) continue;
            double t;
            if (RayBox(o, d, b, grow, t)) take(t, b.id);
        }
        for (const Triangle& tri : triangles) {
            if (!(c.layerMask & (1u << tri.layer))) continue;
            double t;
            if (RayTriangle(o, d, tri, grow, t)) take(t, tri.id);
        }
        return result;
    }

    std::vector<Box> boxes;
    std::vector<Triangle> triangles;

private:
    static bool RayBox(const glm::dvec3& o, const glm::dvec3& d, const Box& b, double grow, double& t) {
        const glm::dvec3 lo = glm::transpose(b.axes) * (o - b.center);
        const glm::dvec3 ld = glm::transpose(b.axes) * d;
        double tMin = -INFINITY, tMax = INFINITY;
        for (int k = 0; k < 3; ++k) {
            const double h = b.half[k] + grow;
            if (h < 0) return false;
            if (ld[k] == 0) {
                if (std::fabs(lo[k]) > h) return false;
                continue;
            }
            double t1 = (-h - lo[k]) / ld[k], t2 = (h - lo[k]) / ld[k];
            if (t1 > t2) std::swap(t1, t2);
            tMin = std::max(tMin, t1);
            tMax = std::min(tMax, t2);
        }
        if (tMin > tMax || tMin < 0) return false;  // missed, or starts inside
        t = tMin;
        return true;
    }

    static bool RayTriangle(const glm::dvec3& o, const glm::dvec3& d, const Triangle& tri, double grow, double& t) {
        const glm::dvec3 e1 = tri.b - tri.a, e2 = tri.c - tri.a;
        const glm::dvec3 p = glm::cross(d, e2);
        const double det = glm::dot(e1, p);
        if (det == 0) return false;
        const glm::dvec3 s = o - tri.a;
        const double u = glm::dot(s, p) / det;
        const glm::dvec3 q = glm::cross(s, e1);
        const double v = glm::dot(d, q) / det;
        // Growing a triangle by `grow` metres: in barycentric terms that is grow over the
        // smallest altitude, i.e. grow × longest edge / twice the area.
        const double longest = std::max({glm::length(e1), glm::length(e2), glm::length(tri.c - tri.b)});
        const double m = grow * longest / glm::length(glm::cross(e1, e2));
        if (u < -m || v < -m || u + v > 1 + m) return false;
        t = glm::dot(e2, q) / det;
        return t >= 0;
    }
};

/// The engine's world and the reference built from the same random colliders: boxes of
/// every kind of rotation (none, quarter turns, turns about Y, arbitrary), a few meshes
/// and some moving boxes.
struct RandomWorld {
    RaycastWorld world;
    ReferenceWorld reference;
    std::vector<MovingBoxHandle> moving;
    float size;  // colliders lie in [0, size]² on the ground

    RandomWorld(unsigned seed, int boxCount, float size_) : size(size_) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u01(0, 1);
        auto in = [&](float a, float b) { return a + (b - a) * u01(rng); };
        auto randomRotation = [&](int kind) {
            switch (kind) {
                case 0: return QuaternionIdentity;
                case 1: return glm::angleAxis(glm::radians(90.0f * static_cast<float>(rng() % 4)), Vec3::Up);
                case 2: return glm::angleAxis(in(0, 6.2831853f), Vec3::Up);
                default: {
                    Quaternion q(in(-1, 1), in(-1, 1), in(-1, 1), in(-1, 1));
                    return glm::normalize(q);
                }
            }
        };
        int id = 0;
        for (int i = 0; i < boxCount; ++i) {
            RaycastBoxDesc d;
            d.halfExtents = {in(0.05f, 3), in(0.05f, 2.5f), in(0.05f, 3)};
            d.center = {in(0, size), in(0, 4), in(0, size)};
            d.rotation = randomRotation(static_cast<int>(rng() % 4));
            d.layer = static_cast<int>(rng() % 4);
            d.colliderId = id++;
            world.AddStaticBox(d);
            reference.AddBox(d);
        }
        // A floor-sized ramp (two big triangles) and a soup of small ones.
        const Vector3 ramp[4] = {{0, 0, 0}, {size, 0, 0}, {size, 3, size}, {0, 3, size}};
        const uint32_t rampIndices[6] = {0, 1, 2, 0, 2, 3};
        AddMesh(ramp, rampIndices, 1, id++);
        for (int k = 0; k < 60; ++k) {
            const Vector3 c{in(0, size), in(0, 4), in(0, size)};
            const Vector3 v[3] = {c + Vector3(in(-2, 2), in(-2, 2), in(-2, 2)), c + Vector3(in(-2, 2), in(-2, 2), in(-2, 2)),
                                  c + Vector3(in(-2, 2), in(-2, 2), in(-2, 2))};
            const uint32_t idx[3] = {0, 1, 2};
            AddMesh(v, idx, static_cast<int>(rng() % 4), id++);
        }
        for (int k = 0; k < 4; ++k) {
            RaycastBoxDesc d;
            d.halfExtents = {in(0.3f, 1.5f), in(0.5f, 1.5f), in(0.3f, 1.5f)};
            d.center = {in(0, size), in(0, 3), in(0, size)};
            d.layer = static_cast<int>(rng() % 4);
            d.colliderId = id++;
            moving.push_back(world.AddMovingBox(d));
            // Pose it somewhere else: the world must use the latest pose.
            d.center = {in(0, size), in(0, 3), in(0, size)};
            d.rotation = randomRotation(static_cast<int>(rng() % 4));
            world.SetMovingBoxPose(moving.back(), d.center, d.rotation);
            reference.AddBox(d);
        }
        world.Build();
    }

    template <size_t V, size_t I>
    void AddMesh(const Vector3 (&v)[V], const uint32_t (&idx)[I], int layer, int id) {
        RaycastMeshDesc m;
        m.vertices = v;
        m.indices = idx;
        m.layer = layer;
        m.colliderId = id;
        world.AddStaticMesh(m);
        for (size_t i = 0; i + 2 < I; i += 3) reference.AddTriangle(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], layer, id);
    }
};

/// Compares one engine result with the reference. Returns "" when they agree (or the
/// ray is one whose answer rounding may flip; `ambiguous` counts those), else a message.
inline std::string CompareWithReference(const ReferenceWorld& reference, const RaycastCommand& c,
                                        const RayHit& got, int& ambiguous) {
    constexpr double Tolerance = 1e-3;  // 1 mm
    const ReferenceHit want = reference.Cast(c);
    bool agree = got.IsHit() == want.hit;
    if (agree && want.hit) {
        const bool samePoint = glm::length(glm::dvec3(got.point) - want.point) <= Tolerance;
        // Two colliders at the same distance (touching faces): either is right.
        const bool sameCollider = got.colliderId == want.id || std::fabs(got.distance - want.t) <= Tolerance;
        agree = samePoint && sameCollider && std::fabs(got.distance - want.t) <= Tolerance;
        if (agree) {
            const double n = glm::length(glm::dvec3(got.normal));
            agree = std::fabs(n - 1) < 1e-4 && glm::dot(glm::dvec3(got.normal), glm::dvec3(c.direction)) <= 1e-6;
        }
    }
    if (agree) return "";
    const ReferenceHit grown = reference.Cast(c, 2e-4), shrunk = reference.Cast(c, -2e-4);
    if (grown.hit != shrunk.hit || grown.id != shrunk.id || std::fabs(grown.t - shrunk.t) > Tolerance) {
        ++ambiguous;
        return "";
    }
    char text[400];
    std::snprintf(text, sizeof text,
                  "origin (%.4f %.4f %.4f) dir (%.5f %.5f %.5f) len %.3f mask %x: engine %s id %d t %.5f, "
                  "reference %s id %d t %.5f",
                  c.origin.x, c.origin.y, c.origin.z, c.direction.x, c.direction.y, c.direction.z, c.distance,
                  c.layerMask, got.IsHit() ? "hit" : "miss", got.colliderId, got.distance, want.hit ? "hit" : "miss",
                  want.id, want.t);
    return text;
}

}  // namespace ef::test
