#pragma once
// The scene's sight blockers mirrored into the engine's batched ray-cast world, so that
// the cone jobs can cast off the main thread (Bullet's queries cannot). Box and mesh
// colliders that block (not triggers) on the wanted layers are copied once; before each
// pass Sync() follows what changed: colliders destroyed leave, colliders disabled or
// deactivated leave until they are back, and boxes that move (on a rigid body, or a static one whose node
// moved, such as a sliding door) are kept as moving boxes posed every pass. Other shapes
// (spheres, capsules) do not block the cones.
//
// Main thread only; Sync() must not run while a cast is in flight.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/jobs/RaycastWorld.h"
#include "engine/physics/Collider.h"

namespace ef {
class Engine;
}

namespace game {

class ObstacleRaycastWorld {
public:
    /// Copies every blocking box and mesh collider of the scene on the layers of `mask`.
    void Gather(const ef::Engine& engine, std::uint32_t layerMask);
    /// Follows the colliders gathered: removals, moves, moving boxes' poses.
    void Sync();

    ef::RaycastWorld& World() { return _world; }
    size_t ColliderCount() const { return _entries.size(); }

private:
    struct Entry {
        ef::Ref<ef::Collider> collider;
        int id = 0;
        std::uint64_t transformVersion = 0;
        bool moving = false;
        bool inWorld = false;
        ef::MovingBoxHandle handle;
    };

    void Add(ef::Collider& collider);
    /// Puts the collider into the ray-cast world where it is now, as a moving box when
    /// `moving`, else as a static box or mesh.
    void Insert(Entry& entry, bool moving);
    void Forget(Entry& entry);
    /// Follows one collider that is still there; false when it is gone for good.
    bool Follow(Entry& entry);
    static bool Blocks(const ef::Collider& collider);

    ef::RaycastWorld _world;
    std::vector<Entry> _entries;
    int _nextId = 0;
};

}  // namespace game
