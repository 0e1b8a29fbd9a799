/*
 * Answers point, path and straight-line questions by projecting world points onto the mesh and
 * handing the resulting polygons to Detour. Nearest is the common first step: it gives a polygon
 * reference and a point on it, and reference 0 means there is no mesh close enough. FindPath and
 * Raycast then write into the scratch vectors held by Impl, so each call overwrites what the last
 * one left there. Results are copied out before returning.
 */
#include "engine/navigation/NavMeshQuery.h"

#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cassert>
#include <vector>

namespace ef {

namespace {
// Both the size of the scratch vectors and the capacity told to Detour; if the two differed,
// Detour could write past the end.
constexpr int MaxPathPolys = 1024;
}

struct NavMeshQuery::Impl {
    dtNavMeshQuery* Query = nullptr;
    // Polygons with no flags are not walkable; the default filter already leaves them out.
    dtQueryFilter Filter;
    glm::vec3 Extents{2.0f, 4.0f, 2.0f};
    std::vector<dtPolyRef> Polys = std::vector<dtPolyRef>(MaxPathPolys);
    std::vector<glm::vec3> Corners = std::vector<glm::vec3>(MaxPathPolys);
    std::vector<unsigned char> CornerFlags = std::vector<unsigned char>(MaxPathPolys);

    ~Impl() { dtFreeNavMeshQuery(Query); }

    dtPolyRef Nearest(glm::vec3 point, glm::vec3& onMesh) const
    {
        dtPolyRef ref = 0;
        if (dtStatusFailed(Query->findNearestPoly(&point.x, &Extents.x, &Filter, &ref, &onMesh.x))) {
            return 0;
        }
        // Detour picks among polygons whose bounds touch the box, so its answer can lie outside it.
        const glm::vec3 offset = glm::abs(onMesh - point);
        // A point beyond the extents on even one axis is refused: with extents (2, 4, 2), an
        // answer 2.5 away in x gives 0 although its height fits.
        return glm::all(glm::lessThanEqual(offset, Extents)) ? ref : 0;
    }
};

NavMeshQuery::NavMeshQuery(const NavMesh& mesh, int maxSearchNodes) : _impl(std::make_unique<Impl>())
{
    assert(maxSearchNodes > 0 && maxSearchNodes <= 65535 && "NavMeshQuery: maxSearchNodes must be 1..65535");
    _impl->Query = dtAllocNavMeshQuery();
    // A failed allocation becomes DT_FAILURE, so the assert below covers it together with a failed
    // init.
    const dtStatus status = _impl->Query ? _impl->Query->init(mesh.DetourNavMesh(), maxSearchNodes) : DT_FAILURE;
    assert(dtStatusSucceed(status) && "NavMeshQuery: out of memory");
    (void)status;
}

NavMeshQuery::~NavMeshQuery() = default;
NavMeshQuery::NavMeshQuery(NavMeshQuery&&) noexcept = default;
NavMeshQuery& NavMeshQuery::operator=(NavMeshQuery&&) noexcept = default;

// Negative extents become 0, since the comparison in Nearest could never pass with them.
void NavMeshQuery::SetSearchExtents(glm::vec3 halfExtents) { _impl->Extents = glm::max(halfExtents, glm::vec3(0.0f)); }

glm::vec3 NavMeshQuery::SearchExtents() const { return _impl->Extents; }

std::optional<glm::vec3> NavMeshQuery::FindNearestPoint(glm::vec3 point)
{
    glm::vec3 onMesh;
    if (_impl->Nearest(point, onMesh) == 0) {
        return std::nullopt;
    }
    return onMesh;
}

NavPath NavMeshQuery::FindPath(glm::vec3 from, glm::vec3 to)
{
    Impl& impl = *_impl;
    NavPath path;
    glm::vec3 start, goal;
    const dtPolyRef startRef = impl.Nearest(from, start);
    const dtPolyRef goalRef = impl.Nearest(to, goal);
    if (startRef == 0 || goalRef == 0) {
        return path;
    }
    int polyCount = 0;
    const dtStatus status = impl.Query->findPath(startRef, goalRef, &start.x, &goal.x, &impl.Filter, impl.Polys.data(),
                                                 &polyCount, MaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) {
        return path;
    }
    // Detour also reports success for a search that stopped early, so only the last polygon tells
    // whether the goal was reached. When start and goal share a polygon, that polygon is the whole
    // path and counts as complete.
    const bool complete = impl.Polys[polyCount - 1] == goalRef;
    if (!complete) {
        // The search ended short of the goal: aim at the closest point of the last polygon reached.
        impl.Query->closestPointOnPoly(impl.Polys[polyCount - 1], &goal.x, &goal.x, nullptr);
    }
    int cornerCount = 0;
    impl.Query->findStraightPath(&start.x, &goal.x, impl.Polys.data(), polyCount, &impl.Corners[0].x,
                                 impl.CornerFlags.data(), nullptr, &cornerCount, MaxPathPolys);
    path.Status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
    path.Corners.assign(impl.Corners.begin(), impl.Corners.begin() + cornerCount);
    return path;
}

NavRaycastHit NavMeshQuery::Raycast(glm::vec3 from, glm::vec3 to)
{
    Impl& impl = *_impl;
    NavRaycastHit hit;
    glm::vec3 start;
    const dtPolyRef startRef = impl.Nearest(from, start);
    if (startRef == 0) {
        hit.Hit = true;
        hit.Position = from;
        return hit;
    }
    float t = 0.0f;
    int polyCount = 0;
    const dtStatus status = impl.Query->raycast(startRef, &start.x, &to.x, &impl.Filter, &t, &hit.Normal.x,
                                                impl.Polys.data(), &polyCount, MaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) {
        hit.Hit = true;
        hit.Position = start;
        return hit;
    }
    // Detour leaves t at a huge value when no wall is met, so it is used only for a hit. From x =
    // 0 to x = 10 with t = 0.4, the walk ends at x = 4.
    hit.Hit = t <= 1.0f;
    glm::vec3 end = hit.Hit ? start + (to - start) * t : to;
    // The walk is horizontal; take the height from the polygon it ended on.
    impl.Query->closestPointOnPoly(impl.Polys[polyCount - 1], &end.x, &end.x, nullptr);
    hit.Position = end;
    if (!hit.Hit) {
        hit.Normal = glm::vec3(0.0f);
    }
    // Height is left out, so a walk up a slope reports its length on the ground plane.
    hit.Distance = glm::length(glm::vec2(end.x - start.x, end.z - start.z));
    return hit;
}

} // namespace ef
