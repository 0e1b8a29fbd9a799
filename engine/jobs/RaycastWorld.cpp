/*
 * Holds static boxes, static triangles and moving boxes, and answers ray queries against them.
 * Changes to the static set only mark it dirty; Build then derives the cull shapes, the BVH and
 * the grid, which refer to colliders by position and so must be rebuilt before the next cast.
 * Queries number primitives as boxes, then triangles, then moving slots: with 10 boxes and 5
 * triangles, primitive 12 is triangle 2 and primitive 15 is moving slot 0. A single ray goes
 * through the BVH and then the active moving slots, while Cast offers each run of commands to the
 * fan kernel first.
 */
#include "engine/jobs/RaycastWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/jobs/FanCaster.h"
#include "engine/math/PrefetchLines.h"

namespace ef {

namespace {
// Each layer has to be one bit of the 32-bit mask that LayerMatches tests.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// Bounds of triangles and rotated boxes grow by this (plus a relative part) in the BVH,
// so that rounding in the exact tests never puts a hit just outside its node.
Bvh::Bounds Padded(Vector3 min, Vector3 max) {
    // At coordinate 100 on both sides the pad is about 0.00021. The constant part still gives
    // thickness to a flat triangle lying in a plane through the origin, where the relative part is
    // zero.
    const Vector3 pad = glm::abs(min) * 1e-6f + glm::abs(max) * 1e-6f + Vector3(1e-5f);
    return {min - pad, max + pad};
}
}  // namespace

void RaycastWorld::AddStaticBox(const RaycastBoxDesc& desc) {
    assert(ValidLayer(desc.layer) && "collider layers are 0..31");
    // Asserts are compiled out under NDEBUG, so this check is what keeps the collider out in such
    // builds.
    if (!ValidLayer(desc.layer)) return;
    _boxes.push_back(RaycastBox::From(desc));
    _dirty = true;
}

void RaycastWorld::AddStaticMesh(const RaycastMeshDesc& desc) {
    assert(ValidLayer(desc.layer) && "collider layers are 0..31");
    assert(desc.indices.size() % 3 == 0 && "a mesh has three indices per triangle");
    if (!ValidLayer(desc.layer)) return;
    // Vertices are transformed once up front, because several triangles may share one.
    std::vector<Vector3> world(desc.vertices.size());
    for (size_t i = 0; i < world.size(); ++i) world[i] = Vector3(desc.localToWorld * Vector4(desc.vertices[i], 1.0f));
    // Adding 2 to i, rather than subtracting it from the unsigned size, avoids a wrap on an empty
    // list. A trailing partial triple is dropped: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < desc.indices.size(); i += 3) {
        const uint32_t a = desc.indices[i], b = desc.indices[i + 1], c = desc.indices[i + 2];
        const bool inRange = a < world.size() && b < world.size() && c < world.size();
        assert(inRange && "mesh index out of range");
        if (!inRange) continue;
        RaycastTriangle triangle;
        if (RaycastTriangle::From(world[a], world[b], world[c], desc.layer, desc.colliderId, triangle))
            _triangles.push_back(triangle);
    }
    _dirty = true;
}

int RaycastWorld::RemoveStatic(int colliderId) {
    const size_t before = _boxes.size() + _triangles.size();
    // Erasing shifts the later elements down, so the shapes and BVH from the last Build no longer
    // match these positions. Moving boxes with the same id are not touched.
    std::erase_if(_boxes, [&](const RaycastBox& b) { return b.colliderId == colliderId; });
    std::erase_if(_triangles, [&](const RaycastTriangle& t) { return t.colliderId == colliderId; });
    const size_t removed = before - (_boxes.size() + _triangles.size());
    // If nothing matched, all positions still hold and no rebuild is needed.
    if (removed) _dirty = true;
    return static_cast<int>(removed);
}

void RaycastWorld::ClearStatic() {
    _boxes.clear();
    _triangles.clear();
    _dirty = true;
}

MovingBoxHandle RaycastWorld::AddMovingBox(const RaycastBoxDesc& desc) {
    assert(ValidLayer(desc.layer) && "collider layers are 0..31");
    if (!ValidLayer(desc.layer)) return {};
    uint32_t index;
    if (!_freeMoving.empty()) {
        // A reused slot keeps the generation that RemoveMovingBox advanced, so handles from its
        // former use stay stale.
        index = _freeMoving.back();
        _freeMoving.pop_back();
    } else {
        index = static_cast<uint32_t>(_movingBoxes.size());
        // The per-slot arrays grow together, so that one index is valid in each of them.
        _movingBoxes.emplace_back();
        _movingShapes.emplace_back();
        _movingGeneration.push_back(0);
        _movingActive.push_back(0);
    }
    _movingBoxes[index] = RaycastBox::From(desc);
    // LayerMatches reads the layer from this shape, so it must be filled even for rays that bypass
    // the fan kernel. The world is not marked dirty, since moving boxes are in neither the BVH nor
    // the grid.
    _movingShapes[index] = FanCullShape::From(_movingBoxes[index]);
    _movingActive[index] = 1;
    ++_activeMoving;
    return {index, _movingGeneration[index]};
}

void RaycastWorld::SetMovingBoxPose(MovingBoxHandle handle, const Vector3& center, const Quaternion& rotation) {
    // A default handle has index ~0u and is turned away here.
    if (handle.index >= _movingBoxes.size()) return;
    if (!_movingActive[handle.index] || _movingGeneration[handle.index] != handle.generation) return;
    _movingBoxes[handle.index].SetPose(center, rotation);
    // The shape is derived from the posed box, so it has to follow every pose change or culling
    // would use the old place.
    _movingShapes[handle.index] = FanCullShape::From(_movingBoxes[handle.index]);
}

void RaycastWorld::RemoveMovingBox(MovingBoxHandle handle) {
    if (handle.index >= _movingBoxes.size()) return;
    if (!_movingActive[handle.index] || _movingGeneration[handle.index] != handle.generation) return;
    _movingActive[handle.index] = 0;
    // Advancing the generation at removal makes old handles stale at once: a handle with
    // generation 0 no longer matches the slot's 1, even after the slot is reused.
    ++_movingGeneration[handle.index];
    --_activeMoving;
    _freeMoving.push_back(handle.index);
}

// Boxes must come before triangles in both the shapes and the bounds, because the position in
// these lists is the primitive number that the queries decode.
void RaycastWorld::Build() {
    _staticShapes.clear();
    _staticShapes.reserve(StaticCount());
    std::vector<Bvh::Bounds> bounds;
    bounds.reserve(StaticCount());
    for (const RaycastBox& box : _boxes) {
        _staticShapes.push_back(FanCullShape::From(box));
        bounds.push_back(box.axisAligned ? Bvh::Bounds{box.min, box.max} : Padded(box.min, box.max));
    }
    for (const RaycastTriangle& t : _triangles) {
        _staticShapes.push_back(FanCullShape::From(t));
        const Vector3 v1 = t.V1(), v2 = t.V2();
        bounds.push_back(Padded(glm::min(t.v0, glm::min(v1, v2)), glm::max(t.v0, glm::max(v1, v2))));
    }
    _bvh.Build(bounds);
    _grid.Build(_staticShapes);
    _dirty = false;
    // Adding, posing or removing a moving box leaves the version as it is.
    ++_version;
}

void RaycastWorld::PrefetchFanData() const {
    // A level's few hundred colliders take some tens of kilobytes, and the fans of one
    // frame reach most of them. Met cold, as a frame meets them, each would be a miss
    // in the middle of a fan's work; asked for first, they arrive together. A world
    // much bigger than this would crowd the rays out of the cache, and each fan reaches
    // only a part of it.
    constexpr size_t MostBytes = 256u << 10;
    // Inactive moving slots count too, since their storage is fetched along with the rest.
    const size_t bytes = _grid.Bytes() + _staticShapes.size() * sizeof(FanCullShape) + _boxes.size() * sizeof(RaycastBox) +
                         _triangles.size() * sizeof(RaycastTriangle) +
                         _movingBoxes.size() * (sizeof(RaycastBox) + sizeof(FanCullShape));
    if (bytes > MostBytes) return;
    _grid.Prefetch();
    PrefetchLines(_staticShapes);
    PrefetchLines(_boxes);
    PrefetchLines(_triangles);
    PrefetchLines(_movingBoxes);
    PrefetchLines(_movingShapes);
    PrefetchLines(_movingActive);
}

// Static layers come from the shapes filled by Build, so this is valid only while they match the
// collider lists.
bool RaycastWorld::LayerMatches(uint32_t primitive, uint32_t mask) const {
    const uint32_t count = StaticCount();
    const uint32_t bit = primitive < count ? _staticShapes[primitive].layerBit : _movingShapes[primitive - count].layerBit;
    return (bit & mask) != 0;
}

// The triangle test writes t even when it misses, so callers may use t only after a true result.
bool RaycastWorld::IntersectPrimitive(uint32_t primitive, const CastRay& ray, float& t) const {
    if (primitive < _boxes.size()) return _boxes[primitive].Intersect(ray, t);
    const uint32_t count = StaticCount();
    if (primitive < count) return _triangles[primitive - _boxes.size()].Intersect(ray, t);
    return _movingBoxes[primitive - count].Intersect(ray, t);
}

// Called only for hits that are kept, so normals and points are not worked out for candidates that
// lose to a nearer one.
void RaycastWorld::FillHit(uint32_t primitive, const CastRay& ray, float t, RayHit& hit) const {
    hit.point = ray.At(t);
    hit.distance = t;
    const uint32_t count = StaticCount();
    if (primitive < _boxes.size()) {
        hit.normal = _boxes[primitive].EntryNormal(ray);
        hit.colliderId = _boxes[primitive].colliderId;
    } else if (primitive < count) {
        const RaycastTriangle& triangle = _triangles[primitive - _boxes.size()];
        hit.normal = triangle.NormalFacing(ray.direction);
        hit.colliderId = triangle.colliderId;
    } else {
        const RaycastBox& box = _movingBoxes[primitive - count];
        hit.normal = box.EntryNormal(ray);
        hit.colliderId = box.colliderId;
    }
}

RayHit RaycastWorld::Raycast(const RaycastCommand& command) const {
    assert(!_dirty && "static colliders changed: call Build() before casting");
    RayHit hit;
    CastRay ray;
    if (!CastRay::From(command, ray)) return hit;
    const uint32_t mask = command.layerMask;
    float best = ray.length;
    int64_t bestPrimitive = -1;
    // An accepted hit lowers maxT, so later primitives must be at least as near. On equal
    // distances the one tested last wins.
    auto test = [&](uint32_t primitive, float& maxT) {
        if (!LayerMatches(primitive, mask)) return;
        float t;
        if (IntersectPrimitive(primitive, ray, t) && t <= maxT) {
            maxT = t;
            bestPrimitive = primitive;
        }
    };
    _bvh.Traverse(ray, best, test);
    const uint32_t count = StaticCount();
    // Moving boxes are in no BVH node, so each active slot is tested directly.
    for (uint32_t slot = 0; slot < _movingBoxes.size(); ++slot)
        if (_movingActive[slot]) test(count + slot, best);
    if (bestPrimitive >= 0) FillHit(static_cast<uint32_t>(bestPrimitive), ray, best, hit);
    return hit;
}

int RaycastWorld::RaycastAll(const RaycastCommand& command, std::span<RayHit> hits) const {
    assert(!_dirty && "static colliders changed: call Build() before casting");
    CastRay ray;
    // The empty check also protects the lambda below, which with a capacity of 0 would call back()
    // on an empty vector.
    if (hits.empty() || !CastRay::From(command, ray)) return 0;
    struct Found {
        float t;
        uint32_t primitive;
    };
    const size_t capacity = hits.size();
    std::vector<Found> found;
    // One extra place, because a hit is inserted before the farthest is dropped.
    found.reserve(capacity + 1);
    const uint32_t mask = command.layerMask;
    float limit = ray.length;
    auto test = [&](uint32_t primitive, float& maxT) {
        if (!LayerMatches(primitive, mask)) return;
        float t;
        if (!IntersectPrimitive(primitive, ray, t) || t > maxT) return;
        // Keeps the list sorted by distance, equal distances in the order tested. With room for 2
        // and hits at 3 and 7, a new one at 5 gives 3, 5, 7; the 7 is dropped and the limit
        // becomes 5.
        auto at = std::upper_bound(found.begin(), found.end(), t, [](float v, const Found& f) { return v < f.t; });
        found.insert(at, {t, primitive});
        if (found.size() > capacity) found.pop_back();
        // Full: only hits nearer than the farthest kept one matter now.
        if (found.size() == capacity) maxT = found.back().t;
    };
    _bvh.Traverse(ray, limit, test);
    const uint32_t count = StaticCount();
    for (uint32_t slot = 0; slot < _movingBoxes.size(); ++slot)
        if (_movingActive[slot]) test(count + slot, limit);
    for (size_t i = 0; i < found.size(); ++i) FillHit(found[i].primitive, ray, found[i].t, hits[i]);
    return static_cast<int>(found.size());
}

void RaycastWorld::Cast(std::span<const RaycastCommand> commands, std::span<RayHit> results, int hitsPerCommand,
                        RaycastScratch& scratch) const {
    assert(!_dirty && "static colliders changed: call Build() before casting");
    // At least 1, so the division below cannot be by zero.
    const size_t stride = static_cast<size_t>(std::max(1, hitsPerCommand));
    assert(results.size() >= commands.size() * stride && "results too small for the commands");
    // Without asserts, only commands whose whole block fits are cast: 10 results at stride 4 serve
    // 2 commands.
    const size_t n = std::min(commands.size(), results.size() / stride);

    size_t i = 0;
    while (i < n) {
        bool cast;
        // Returns how many leading commands form the run and sets cast to tell whether their
        // results are already written. The count must be at least 1 for the loop to advance.
        const size_t count = FanCaster::CastLeadingFan(*this, commands.subspan(i, n - i), results.subspan(i * stride),
                                                       static_cast<int>(stride), scratch, cast);
        const size_t j = i + count;
        if (!cast) {
            for (size_t k = i; k < j; ++k) {
                std::span<RayHit> slots = results.subspan(k * stride, stride);
                // With stride 4, a maxHits of 0 is treated as 1 and a maxHits of 9 as 4.
                const int wanted = std::clamp(commands[k].maxHits, 1, static_cast<int>(stride));
                int written;
                if (wanted == 1) {
                    // Takes the path without a heap-allocated list. A miss writes a default
                    // RayHit, so the slot counts as written either way.
                    slots[0] = Raycast(commands[k]);
                    written = 1;
                } else {
                    written = RaycastAll(commands[k], slots.first(static_cast<size_t>(wanted)));
                }
                // RaycastAll leaves unused entries alone, so they are reset here; otherwise hits
                // from an earlier batch would look current.
                for (size_t s = static_cast<size_t>(written); s < stride; ++s) slots[s] = RayHit{};
            }
        }
        i = j;
    }
}

}  // namespace ef
