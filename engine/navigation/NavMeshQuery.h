#pragma once

#include "engine/navigation/NavPath.h"
#include "engine/navigation/NavRaycastHit.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace ef {

class NavMesh;

/// Questions about a NavMesh: nearest point, path, straight walk. World space, metres.
///
/// Threads: a query keeps scratch state, so each thread needs its own NavMeshQuery. Queries of
/// one mesh may run on several threads at once as long as nothing changes the mesh meanwhile
/// (no obstacle update). The mesh must outlive the query.
class NavMeshQuery {
public:
    /// `maxSearchNodes` bounds the work of one path search; a search that runs out returns the
    /// best partial path found.
    explicit NavMeshQuery(const NavMesh& mesh, int maxSearchNodes = 2048);
    ~NavMeshQuery();
    NavMeshQuery(NavMeshQuery&&) noexcept;
    NavMeshQuery& operator=(NavMeshQuery&&) noexcept;

    /// Half extents of the box, centred on a point, searched for the mesh when a point is
    /// projected onto it. Default 2 m across, 4 m up and down.
    void SetSearchExtents(glm::vec3 halfExtents);
    glm::vec3 SearchExtents() const;

    /// The closest point of the mesh within the search extents, or nothing.
    std::optional<glm::vec3> FindNearestPoint(glm::vec3 point);

    /// The shortest path from `from` to `to`, both first projected onto the mesh. Invalid when
    /// either has no mesh within the search extents; Partial, ending as close as it can get, when
    /// `to` cannot be reached.
    NavPath FindPath(glm::vec3 from, glm::vec3 to);

    /// Walks straight from `from` toward `to` along the mesh surface (cheap, unlike a path): tells
    /// whether an agent could walk the line. A start off the mesh counts as a hit at the start.
    NavRaycastHit Raycast(glm::vec3 from, glm::vec3 to);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace ef
