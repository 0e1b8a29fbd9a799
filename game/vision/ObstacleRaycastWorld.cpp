/*
 * Copies blocking colliders into the ray-cast world and keeps the copies in step with the scene.
 * Gather adds an entry per accepted collider and builds the world; each later Sync runs Follow on
 * the entries, which inserts, poses or forgets the copy. An entry's `inWorld` and `moving` flags
 * record whether and how its copy is held, and they must match the world for removal to work.
 */
#include "game/vision/ObstacleRaycastWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

namespace game {

namespace {

// The centre offset is scaled before it is rotated, as it is given in the node's own axes. A
// mirrored node has negative scale, hence the absolute value: size 2 at scale −1.5 gives a half
// extent of 1.5.
ef::RaycastBoxDesc BoxOf(const ef::BoxCollider& box, int id) {
    const ef::Transform* t = box.GetTransform();
    const ef::Vector3 scale = t->GetLossyScale();
    ef::RaycastBoxDesc desc;
    desc.rotation = t->GetRotation();
    desc.center = t->GetPosition() + desc.rotation * (box.GetCenter() * scale);
    desc.halfExtents = glm::abs(box.GetSize() * scale) * 0.5f;
    desc.layer = box.GetGameObject()->GetLayer();
    desc.colliderId = id;
    return desc;
}

void AddMesh(ef::RaycastWorld& world, const ef::MeshCollider& mesh, int id) {
    const std::vector<int>& triangles = mesh.GetTriangles();
    std::vector<uint32_t> indices;
    indices.reserve(triangles.size());
    for (int i : triangles) {
        // One index out of range leaves the whole mesh out.
        if (i < 0 || static_cast<size_t>(i) >= mesh.GetVertices().size()) return;  // the collider logged it
        indices.push_back(static_cast<uint32_t>(i));
    }
    ef::RaycastMeshDesc desc;
    desc.vertices = mesh.GetVertices();
    desc.indices = indices;
    desc.localToWorld = mesh.GetTransform()->LocalToWorldMatrix();
    desc.layer = mesh.GetGameObject()->GetLayer();
    desc.colliderId = id;
    world.AddStaticMesh(desc);
}

}  // namespace

bool ObstacleRaycastWorld::Blocks(const ef::Collider& collider) {
    return !collider.IsDestroyPending() && collider.IsActiveAndEnabled() && !collider.IsTrigger();
}

void ObstacleRaycastWorld::Gather(const ef::Engine& engine, std::uint32_t layerMask) {
    for (ef::Collider* collider : engine.FindObjectsOfType<ef::Collider>()) {
        const int layer = collider->GetGameObject()->GetLayer();
        // The layer is checked against 0…31 first, since a shift outside that range is undefined.
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer)) || !Blocks(*collider)) continue;
        Add(*collider);
    }
    _world.Build();
}

// Colliders on a rigid body start as moving. The transform version is noted here, so Sync can tell
// whether the node has moved since.
void ObstacleRaycastWorld::Add(ef::Collider& collider) {
    if (!dynamic_cast<ef::BoxCollider*>(&collider) && !dynamic_cast<ef::MeshCollider*>(&collider)) return;
    Entry entry;
    entry.collider = ef::Ref<ef::Collider>(&collider);
    entry.id = _nextId++;
    entry.transformVersion = collider.GetTransform()->Version();
    Insert(entry, collider.GetAttachedRigidbody() != nullptr);
    _entries.push_back(entry);
}

void ObstacleRaycastWorld::Insert(Entry& entry, bool moving) {
    ef::Collider* collider = entry.collider.Get();
    entry.inWorld = true;
    if (auto* box = dynamic_cast<ef::BoxCollider*>(collider)) {
        entry.moving = moving;
        if (moving) entry.handle = _world.AddMovingBox(BoxOf(*box, entry.id));
        else _world.AddStaticBox(BoxOf(*box, entry.id));
    } else {
        // Meshes stay static: one that moved is copied again where it is now.
        entry.moving = false;
        AddMesh(_world, *static_cast<ef::MeshCollider*>(collider), entry.id);
    }
}

// Does nothing when the copy is already out, as happens on each Sync while a collider stays
// disabled.
void ObstacleRaycastWorld::Forget(Entry& entry) {
    if (!entry.inWorld) return;
    if (entry.moving) _world.RemoveMovingBox(entry.handle);
    else _world.RemoveStatic(entry.id);
    entry.inWorld = false;
}

bool ObstacleRaycastWorld::Follow(Entry& entry) {
    ef::Collider* collider = entry.collider.Get();
    if (!collider || collider->IsDestroyPending()) {
        Forget(entry);
        return false;
    }
    if (!Blocks(*collider)) {
        // The entry is kept, so the collider can return once it blocks again.
        Forget(entry);
        return true;
    }
    const std::uint64_t version = collider->GetTransform()->Version();
    const bool moved = version != entry.transformVersion;
    entry.transformVersion = version;
    if (!entry.inWorld) {
        // Back after a while away (a door re-enabled): it may move again, keep it moving.
        Insert(entry, true);
    } else if (moved && entry.moving) {
        const ef::RaycastBoxDesc desc = BoxOf(*static_cast<ef::BoxCollider*>(collider), entry.id);
        _world.SetMovingBoxPose(entry.handle, desc.center, desc.rotation);
    } else if (moved) {
        // A static box whose node moved (a sliding door without a body) moves from now on.
        Forget(entry);
        // Inserting again reads the present pose. A box becomes a moving one, while a mesh gets a
        // new static copy, so it comes through here each time it moves.
        Insert(entry, true);
    }
    return true;
}

void ObstacleRaycastWorld::Sync() {
    // Follow does its work inside the erase test, and a false result drops the entry.
    std::erase_if(_entries, [&](Entry& entry) { return !Follow(entry); });
}

}  // namespace game
