/*
 * Builds a bounding volume hierarchy over a set of boxes, as a flat node array and a permutation
 * of primitive indices. Build starts from the identity order, then BuildNode reorders ranges of it
 * in place, so that each leaf covers one contiguous run. An inner node stores only its right
 * child's index, since the left child directly follows its parent; a count of 0 marks it as inner.
 */
#include "engine/jobs/Bvh.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace ef {

namespace {
constexpr uint32_t MaxLeafSize = 4;
constexpr int BinCount = 12;
// Depth is bounded by the traversal stack; a split that makes no progress (all
// centroids equal) becomes a leaf, whatever its size.
constexpr int MaxDepth = 60;

// Starts inverted, so the first point grown sets both corners and growing by an empty box changes
// nothing.
struct Box {
    Vector3 min{std::numeric_limits<float>::max()};
    Vector3 max{-std::numeric_limits<float>::max()};
    void Grow(const Vector3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Grow(const Box& b) {
        min = glm::min(min, b.min);
        max = glm::max(max, b.max);
    }
    float HalfArea() const {
        // The inverted extents of an empty box would overflow to infinity, and infinity times a
        // zero count is NaN.
        if (min.x > max.x) return 0;
        const Vector3 e = max - min;
        return e.x * e.y + e.y * e.z + e.z * e.x;
    }
};
}  // namespace

void Bvh::Clear() {
    _nodes.clear();
    _order.clear();
}

void Bvh::Build(std::span<const Bounds> primitives) {
    Clear();
    if (primitives.empty()) return;
    _order.resize(primitives.size());
    std::vector<Vector3> centroids(primitives.size());
    for (uint32_t i = 0; i < primitives.size(); ++i) {
        _order[i] = i;
        centroids[i] = (primitives[i].min + primitives[i].max) * 0.5f;
    }
    // Both sides of a split are non-empty, so n primitives need at most 2n - 1 nodes.
    _nodes.reserve(primitives.size() * 2);
    BuildNode(primitives, centroids, 0, static_cast<uint32_t>(primitives.size()), 0);
}

uint32_t Bvh::BuildNode(std::span<const Bounds> primitives, std::vector<Vector3>& centroids, uint32_t begin,
                        uint32_t end, int depth) {
    // The slot is taken before the children are built, and kept as an index because push_back may
    // move the nodes.
    const uint32_t self = static_cast<uint32_t>(_nodes.size());
    _nodes.push_back({});
    Box bounds, centroidBounds;
    for (uint32_t i = begin; i < end; ++i) {
        bounds.Grow(Box{primitives[_order[i]].min, primitives[_order[i]].max});
        centroidBounds.Grow(centroids[_order[i]]);
    }
    _nodes[self].min = bounds.min;
    _nodes[self].max = bounds.max;
    const uint32_t count = end - begin;

    auto makeLeaf = [&] {
        _nodes[self].index = begin;
        _nodes[self].count = count;
        return self;
    };
    if (count <= MaxLeafSize || depth >= MaxDepth) return makeLeaf();

    // Binned SAH along the widest centroid axis.
    const Vector3 extent = centroidBounds.max - centroidBounds.min;
    int axis = 0;
    if (extent.y > extent[axis]) axis = 1;
    if (extent.z > extent[axis]) axis = 2;
    // Also keeps the scale below from dividing by zero.
    if (!(extent[axis] > 0)) return makeLeaf();

    Box binBounds[BinCount];
    uint32_t binCounts[BinCount] = {};
    const float scale = BinCount / extent[axis];
    auto binOf = [&](uint32_t prim) {
        // With centroids from 0 to 6 the scale is 2: 2.6 gives bin 5, while 6 gives 12 and is
        // clamped to 11.
        const int b = static_cast<int>((centroids[prim][axis] - centroidBounds.min[axis]) * scale);
        return std::clamp(b, 0, BinCount - 1);
    };
    for (uint32_t i = begin; i < end; ++i) {
        const int b = binOf(_order[i]);
        ++binCounts[b];
        binBounds[b].Grow(Box{primitives[_order[i]].min, primitives[_order[i]].max});
    }
    // Entry b holds the cost of bins b and up, so the left-to-right sweep can price each split in
    // one pass.
    float rightCost[BinCount] = {};
    Box acc;
    uint32_t accCount = 0;
    for (int b = BinCount - 1; b > 0; --b) {
        acc.Grow(binBounds[b]);
        accCount += binCounts[b];
        rightCost[b] = acc.HalfArea() * static_cast<float>(accCount);
    }
    acc = Box{};
    accCount = 0;
    float bestCost = std::numeric_limits<float>::max();
    int bestSplit = -1;
    for (int b = 0; b < BinCount - 1; ++b) {
        acc.Grow(binBounds[b]);
        accCount += binCounts[b];
        // An empty side would hand the whole range on to one child unchanged.
        if (accCount == 0 || accCount == count) continue;
        const float cost = acc.HalfArea() * static_cast<float>(accCount) + rightCost[b + 1];
        if (cost < bestCost) {
            bestCost = cost;
            bestSplit = b;
        }
    }
    uint32_t mid;
    if (bestSplit < 0) {
        // Every centroid fell in one bin: split by count.
        mid = begin + count / 2;
        // Only the median has to be in place, not a full sort: 5 primitives split into 2 and 3.
        std::nth_element(_order.begin() + begin, _order.begin() + mid, _order.begin() + end,
                         [&](uint32_t a, uint32_t b) { return centroids[a][axis] < centroids[b][axis]; });
    } else {
        // Uses the same binOf as the counting loop, so the two sides get exactly the primitives
        // that were priced.
        mid = static_cast<uint32_t>(
            std::partition(_order.begin() + begin, _order.begin() + end, [&](uint32_t p) { return binOf(p) <= bestSplit; }) -
            _order.begin());
    }
    // The left side must be built first, so that it lands at self + 1.
    BuildNode(primitives, centroids, begin, mid, depth + 1);
    const uint32_t right = BuildNode(primitives, centroids, mid, end, depth + 1);
    _nodes[self].index = right;
    _nodes[self].count = 0;
    return self;
}

}  // namespace ef
