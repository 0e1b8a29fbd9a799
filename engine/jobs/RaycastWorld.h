#pragma once
// A read-only world for batched ray casts: oriented boxes and triangle meshes added once
// (static), plus a few boxes whose poses change every frame (moving). CastRay casts here
// are exact — a slab test in box space, Möller–Trumbore for triangles — and re-entrant,
// unlike Bullet's shared ray-test state.
//
// Threads: add, remove, pose and Build calls are made on one thread (the main thread)
// while no cast is running. Once built, the casting calls are const and may run on any
// number of threads at once.
//
// Semantics every caller can rely on:
// - A ray starting inside a box (or on its surface and leaving it) does not hit that box;
//   it may hit what lies beyond. On the surface and entering, it hits at distance 0.
// - Triangles are two-sided; reported normals face the ray (box normals: outward).
// - A hit at exactly the ray's length counts.
// - Colliders are matched by layer: a command's layerMask bit n lets layer n be hit.
//
// Rays from one point (the fans of the vision cones) go through a kernel that culls the
// colliders per fan and tests four rays at a time; every other ray goes through a BVH.
// Both give the same answers.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/jobs/Bvh.h"
#include "engine/jobs/FanCullShape.h"
#include "engine/jobs/PlanarGrid.h"
#include "engine/math/PrefetchLines.h"
#include "engine/jobs/RaycastBox.h"
#include "engine/jobs/RaycastBoxDesc.h"
#include "engine/jobs/RaycastCommand.h"
#include "engine/jobs/RayHit.h"
#include "engine/jobs/RaycastMeshDesc.h"
#include "engine/jobs/RaycastScratch.h"
#include "engine/jobs/RaycastTriangle.h"

namespace ef {

class FanCaster;

/// Names one moving box; stale once the box is removed (the slot's generation moves on).
struct MovingBoxHandle {
    uint32_t index = ~0u;
    uint32_t generation = 0;
    bool IsValid() const { return index != ~0u; }
};

class RaycastWorld {
public:
    RaycastWorld() = default;
    RaycastWorld(const RaycastWorld&) = delete;
    RaycastWorld& operator=(const RaycastWorld&) = delete;

    /// Static colliders. Changing the static set marks the world for a rebuild.
    /// A layer outside 0..31 is a mistake: asserted, and the collider is not added.
    void AddStaticBox(const RaycastBoxDesc& desc);
    /// Degenerate triangles are skipped; indices out of range are asserted and skipped.
    void AddStaticMesh(const RaycastMeshDesc& desc);
    /// Removes every static box and triangle with this id; returns how many went.
    int RemoveStatic(int colliderId);
    void ClearStatic();

    /// Moving boxes: tested without acceleration, so keep them few (tens).
    MovingBoxHandle AddMovingBox(const RaycastBoxDesc& desc);
    /// Takes effect for every cast started after the call. A stale handle is ignored.
    void SetMovingBoxPose(MovingBoxHandle handle, const Vector3& center, const Quaternion& rotation);
    void RemoveMovingBox(MovingBoxHandle handle);

    /// True when static colliders changed since the last Build.
    bool NeedsBuild() const { return _dirty; }
    /// Rebuilds the acceleration structures over the static colliders (a few ms for
    /// thousands of boxes). RaycastBatch::Schedule calls it when needed.
    void Build();

    /// One ray, nearest hit. The world must be built.
    RayHit Raycast(const RaycastCommand& command) const;
    /// One ray, up to hits.size() nearest hits (one per box or triangle crossed), nearest
    /// first; returns how many were found. Unused entries are left as they are.
    int RaycastAll(const RaycastCommand& command, std::span<RayHit> hits) const;

    /// Casts `commands` in order on the calling thread into `results`, `hitsPerCommand`
    /// entries per command (command i writes results[i * hitsPerCommand ...], nearest
    /// first, entries without a hit have a zero normal). Runs of consecutive commands
    /// with the same origin, layer mask and one hit go through the fan kernel.
    void Cast(std::span<const RaycastCommand> commands, std::span<RayHit> results, int hitsPerCommand,
              RaycastScratch& scratch) const;

    size_t StaticBoxCount() const { return _boxes.size(); }
    size_t StaticTriangleCount() const { return _triangles.size(); }
    size_t MovingBoxCount() const { return _activeMoving; }
    /// Asks for what the fan kernel reads of the world to be fetched into the calling
    /// thread's caches, when it is small enough to stay there; a batch does this on
    /// each thread before its first fan (see the definition for why).
    void PrefetchFanData() const;

    /// Changes whenever Build runs; lets scratch memory notice a new world.
    uint64_t Version() const { return _version; }

private:
    friend class FanCaster;

    uint32_t StaticCount() const { return static_cast<uint32_t>(_boxes.size() + _triangles.size()); }
    /// Primitive numbering shared by both paths: static boxes, then triangles, then
    /// moving slots.
    bool IntersectPrimitive(uint32_t primitive, const CastRay& ray, float& t) const;
    void FillHit(uint32_t primitive, const CastRay& ray, float t, RayHit& hit) const;
    bool LayerMatches(uint32_t primitive, uint32_t mask) const;
    /// Asks the processor to fetch a static box or triangle ahead of its test.
    void PrefetchPrimitive(uint32_t primitive) const {
        const char* p = primitive < _boxes.size() ? reinterpret_cast<const char*>(&_boxes[primitive])
                                                  : reinterpret_cast<const char*>(&_triangles[primitive - _boxes.size()]);
        PrefetchLine(p);
        PrefetchLine(p + 64);
    }

    std::vector<RaycastBox> _boxes;
    std::vector<RaycastTriangle> _triangles;
    std::vector<FanCullShape> _staticShapes;  ///< boxes then triangles; filled by Build
    // Moving boxes by slot; a removed slot stays, inactive, until reused.
    std::vector<RaycastBox> _movingBoxes;
    std::vector<FanCullShape> _movingShapes;
    std::vector<uint32_t> _movingGeneration;
    std::vector<uint8_t> _movingActive;
    std::vector<uint32_t> _freeMoving;
    size_t _activeMoving = 0;
    Bvh _bvh;
    PlanarGrid _grid;
    bool _dirty = false;
    uint64_t _version = 0;
};

}  // namespace ef
