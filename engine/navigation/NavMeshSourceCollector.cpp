/*
 * Gathers the scene's colliders into the sources a navigation mesh is baked from. Collect passes
 * each collider through TakesPart, which drops those that are inactive, on unwanted layers or
 * likely to move, and AddCollider sorts the rest by layer and type. Breakables are kept apart as
 * carve boxes, meshes give their triangles, and other shapes are reduced to a box that is either
 * walkable geometry or an obstacle. All of it lands in one NavMeshSources, whose ColliderCount
 * counts only the colliders that added something to it.
 */
#include "engine/navigation/NavMeshSourceCollector.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace ef {

namespace {

struct OrientedBox {
    Vector3 Centre{0.0f};
    Vector3 HalfExtents{0.0f};
    Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The world pose the physics module gives a collider's shape: its centre offset is scaled with
// the object, the shape turns with it.
Vector3 ShapeToWorld(const Transform& t, const Vector3& local)
{
    return t.GetPosition() + t.GetRotation() * (local * t.GetLossyScale());
}

// Must pass before AddMeshTriangles runs, because that casts the indices to unsigned and
// NavMeshInput::AddMesh offsets them without a range check. An empty triangle list passes.
bool HasGoodTriangles(const MeshCollider& mesh)
{
    const auto& triangles = mesh.GetTriangles();
    const auto count = static_cast<int>(mesh.GetVertices().size());
    return triangles.size() % 3 == 0 &&
           std::all_of(triangles.begin(), triangles.end(), [count](int i) { return i >= 0 && i < count; });
}

// The box a collider fills, oriented with its object; nothing for an empty mesh.
std::optional<OrientedBox> BoxOf(const Collider& collider)
{
    const Transform& t = *collider.GetTransform();
    // Sizes use the scale without its sign, so a mirrored object still gets positive half extents;
    // ShapeToWorld keeps the sign because a mirror does move the centre offset.
    const Vector3 scale = glm::abs(t.GetLossyScale());
    OrientedBox box;
    box.Rotation = t.GetRotation();
    if (const auto* b = dynamic_cast<const BoxCollider*>(&collider)) {
        box.Centre = ShapeToWorld(t, b->GetCenter());
        box.HalfExtents = 0.5f * glm::abs(b->GetSize()) * scale;
        return box;
    }
    if (const auto* s = dynamic_cast<const SphereCollider*>(&collider)) {
        box.Centre = ShapeToWorld(t, s->GetCenter());
        // A sphere stays round under uneven scale, so the largest axis counts: radius 0.5 with
        // scale (1, 2, 1) gives 1 on each axis.
        box.HalfExtents = Vector3(std::abs(s->GetRadius()) * std::max({scale.x, scale.y, scale.z}));
        return box;
    }
    if (const auto* c = dynamic_cast<const CapsuleCollider*>(&collider)) {
        float radius = 0.0f, height = 0.0f;
        CapsuleCollider::ScaledCapsule(c->GetRadius(), c->GetHeight(), c->GetDirection(), scale, radius, height);
        box.Centre = ShapeToWorld(t, c->GetCenter());
        box.HalfExtents = Vector3(radius);
        // The direction picks x, y or z, and the clamp keeps the subscript in range. A scaled
        // radius of 0.5 and height of 2 along y give (0.5, 1, 0.5).
        box.HalfExtents[std::clamp(c->GetDirection(), 0, 2)] = 0.5f * height;
        return box;
    }
    if (const auto* m = dynamic_cast<const MeshCollider*>(&collider); m && !m->GetVertices().empty()) {
        Vector3 lo = m->GetVertices().front(), hi = lo;
        for (const Vector3& v : m->GetVertices()) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        // The bounds are taken in local space and then placed, so the box turns with the object.
        // Vertices from 0 to 4 on an axis scaled by 2 give an offset of 4 and a half extent of 4.
        box.Centre = ShapeToWorld(t, 0.5f * (lo + hi));
        box.HalfExtents = 0.5f * (hi - lo) * scale;
        return box;
    }
    return std::nullopt;
}

void AddMeshTriangles(const MeshCollider& mesh, NavMeshInput& input)
{
    const Transform& t = *mesh.GetTransform();
    std::vector<Vector3> world;
    world.reserve(mesh.GetVertices().size());
    for (const Vector3& v : mesh.GetVertices()) {
        world.push_back(ShapeToWorld(t, v));
    }
    const Vector3 s = t.GetLossyScale();
    // Only an odd number of negative axes mirrors: (-1, 1, 1) does, while (-1, -1, 1) is just a
    // half turn. Swapping b and c flips the normal back, without which a mirrored floor would
    // count as a ceiling.
    const bool mirrored = s.x * s.y * s.z < 0.0f; // a mirror turns the faces inside out
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.GetTriangles().size());
    const auto& triangles = mesh.GetTriangles();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = static_cast<std::uint32_t>(triangles[i]);
        const auto b = static_cast<std::uint32_t>(triangles[i + 1]);
        const auto c = static_cast<std::uint32_t>(triangles[i + 2]);
        indices.insert(indices.end(), mirrored ? std::initializer_list<std::uint32_t>{a, c, b}
                                               : std::initializer_list<std::uint32_t>{a, b, c});
    }
    // The vertices are already in world space, so the default identity matrix is right here.
    input.AddMesh(world, indices);
}

// The range check comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined. With mask 5, layers 0 and 2 pass and layer 1 does not.
bool OnLayer(int mask, int layer) { return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(mask) >> layer) & 1u); }

} // namespace

bool NavMeshSourceCollector::TakesPart(const Collider& collider, const NavMeshLayerRoles& roles)
{
    const GameObject& go = *collider.GetGameObject();
    if (!collider.IsActiveAndEnabled() || collider.IsDestroyPending() || collider.IsTrigger()) {
        return false;
    }
    // Layers in OctopusLayers are taken out even when the roles ask for them.
    if (!OnLayer(roles.Layers & ~OctopusLayers, go.GetLayer())) {
        return false;
    }
    if (dynamic_cast<const CharacterController*>(&collider)) {
        return false; // walks about
    }
    // A kinematic body does not rule its colliders out.
    if (const Rigidbody* body = go.GetComponentInParent<Rigidbody>(); body && !body->IsKinematic()) {
        return false; // falls, gets thrown
    }
    // The flag is read from the root, so a child is left out along with the root that outlives its
    // scene.
    return !collider.GetTransform()->Root()->GetGameObject()->IsDontDestroyOnLoad();
}

void NavMeshSourceCollector::AddCollider(const Collider& collider, const NavMeshLayerRoles& roles, NavMeshSources& out)
{
    const int layer = collider.GetGameObject()->GetLayer();
    const auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
    // Checked before the layers, so a breakable mesh with bad indices is dropped too, although
    // only its box would be used.
    if (mesh && !HasGoodTriangles(*mesh)) {
        Log::Warning("Navigation: the MeshCollider on '" + collider.GetGameObject()->GetName() +
                     "' has bad triangle indices; it is left out of the navigation mesh.");
        return;
    }
    // Comes before the mesh branch so that a breakable never enters the baked input: its place
    // must be able to open again once it is gone.
    if (OnLayer(roles.BreakableLayers, layer)) {
        if (const auto box = BoxOf(collider)) {
            // The reference ties the carve box to its collider; Ref needs a non-const pointer,
            // hence the cast.
            out.Breakables.push_back({Ref<Collider>(const_cast<Collider*>(&collider)),
                                      NavMeshCarveBox::FromOriented(box->Centre, box->HalfExtents, box->Rotation)});
            ++out.ColliderCount;
        }
        return;
    }
    if (mesh) {
        AddMeshTriangles(*mesh, out.Input);
        ++out.ColliderCount;
        return;
    }
    const auto box = BoxOf(collider);
    if (!box) {
        return;
    }
    if (OnLayer(roles.ObstacleLayers, layer)) {
        out.Input.AddObstacleBox(box->Centre, box->HalfExtents, box->Rotation);
    } else {
        out.Input.AddBoxGeometry(box->Centre, box->HalfExtents, box->Rotation);
    }
    ++out.ColliderCount;
}

NavMeshSources NavMeshSourceCollector::Collect(const Engine& engine, const NavMeshLayerRoles& roles)
{
    NavMeshSources out;
    for (const Collider* collider : engine.FindObjectsOfType<Collider>()) {
        if (TakesPart(*collider, roles)) {
            AddCollider(*collider, roles, out);
        }
    }
    return out;
}

} // namespace ef
