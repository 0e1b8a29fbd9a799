#pragma once
// Internal: a bounding-volume hierarchy over the static colliders of a RaycastWorld,
// built with binned surface-area splits. Read-only once built: any number of threads
// may traverse it at once.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/jobs/CastRay.h"

namespace ef {

class Bvh {
public:
    struct Bounds {
        Vector3 min, max;
    };
    /// Depth-first layout: an inner node's first child follows it, `index` is the second.
    /// A leaf (count > 0) holds primitives Order()[index .. index + count).
    struct Node {
        Vector3 min;
        uint32_t index;
        Vector3 max;
        uint32_t count;
    };

    void Build(std::span<const Bounds> primitives);
    void Clear();
    bool Empty() const { return _nodes.empty(); }

    /// Visits the leaves the ray reaches within [0, maxT], nearer subtree first, calling
    /// test(primitive, maxT) for each of their primitives; the test shortens maxT when it
    /// finds a hit, and farther nodes are then skipped.
    template <class Test>
    void Traverse(const CastRay& ray, float& maxT, Test&& test) const {
        if (_nodes.empty()) return;
        uint32_t stack[64];
        int top = 0;
        uint32_t node = 0;
        for (;;) {
            const Node& n = _nodes[node];
            if (n.count > 0) {
                for (uint32_t k = 0; k < n.count; ++k) test(_order[n.index + k], maxT);
            } else {
                uint32_t nearChild = node + 1, farChild = n.index;
                float tNear, tFar;
                const bool hitNear = Enter(_nodes[nearChild], ray, maxT, tNear);
                const bool hitFar = Enter(_nodes[farChild], ray, maxT, tFar);
                if (hitNear && hitFar) {
                    if (tFar < tNear) std::swap(nearChild, farChild);
                    stack[top++] = farChild;
                    node = nearChild;
                    continue;
                }
                if (hitNear || hitFar) {
                    node = hitNear ? nearChild : farChild;
                    continue;
                }
            }
            // Pop, skipping subtrees that a hit found since has put out of reach.
            for (;;) {
                if (top == 0) return;
                node = stack[--top];
                float t;
                if (Enter(_nodes[node], ray, maxT, t)) break;
            }
        }
    }

    std::span<const Node> Nodes() const { return _nodes; }
    std::span<const uint32_t> Order() const { return _order; }

private:
    static bool Enter(const Node& n, const CastRay& ray, float maxT, float& tEnter) {
        using namespace RayMath;
        const float t1x = (n.min.x - ray.origin.x) * ray.inverseDirection.x;
        const float t2x = (n.max.x - ray.origin.x) * ray.inverseDirection.x;
        const float t1y = (n.min.y - ray.origin.y) * ray.inverseDirection.y;
        const float t2y = (n.max.y - ray.origin.y) * ray.inverseDirection.y;
        const float t1z = (n.min.z - ray.origin.z) * ray.inverseDirection.z;
        const float t2z = (n.max.z - ray.origin.z) * ray.inverseDirection.z;
        tEnter = Max(Max(Max(Min(t1x, t2x), Min(t1y, t2y)), Min(t1z, t2z)), 0.0f);
        const float tExit = Min(Min(Min(Max(t1x, t2x), Max(t1y, t2y)), Max(t1z, t2z)), maxT);
        return tEnter <= tExit;
    }

    uint32_t BuildNode(std::span<const Bounds> primitives, std::vector<Vector3>& centroids, uint32_t begin,
                       uint32_t end, int depth);

    std::vector<Node> _nodes;
    std::vector<uint32_t> _order;
};

}  // namespace ef
