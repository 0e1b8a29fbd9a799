/*
 * Walks through the surveyed guards and posts and adds a finding for each place the navigation
 * mesh does not serve. One query, wrapped in Walks, answers both questions asked of it: is a point
 * on the mesh, and does a full path join two points. Findings are appended, so those already in
 * the list stay.
 */
#include "game/level/GuardPlacementCheck.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/ai/PatrollingPath.h"
#include "game/ai/PatrollingWaypoint.h"
#include "game/ai/SecurityPointsGroup.h"
#include "game/level/LevelSurvey.h"

namespace game {

namespace {

// Gives x and z only, the ground position, to one decimal.
std::string At(ef::Vector3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.z);
    return text;
}

class Walks {
public:
    explicit Walks(ef::NavMeshQuery& query) : _query(query) {}

    // Height is left out of the distance, so a marker floating a little above the floor still
    // passes. For a point at (2, 1, 5) and a nearest mesh point at (2.2, 0.6, 5.1) the distance is
    // about 0.22, within the 0.3 allowed. Finding no mesh point nearby counts as off the mesh.
    bool OnMesh(ef::Vector3 p) {
        auto nearest = _query.FindNearestPoint(p);
        return nearest && glm::distance(ef::Vector2(nearest->x, nearest->z), ef::Vector2(p.x, p.z)) <=
                              GuardPlacementCheck::OnMeshTolerance;
    }
    bool Reaches(ef::Vector3 from, ef::Vector3 to) {
        // A partial path, which stops short of the goal, counts as not reaching it.
        return _query.FindPath(from, to).Status == ef::NavPathStatus::Complete;
    }

private:
    // Borrowed: the query must outlive this object.
    ef::NavMeshQuery& _query;
};

/// A point the guard must walk to: on the mesh, and reachable from where the guard stands.
void CheckGoal(Walks& walks, const LevelSurvey::Guard& guard, const ef::Transform& goal, const std::string& field,
               const std::string& what, std::vector<LevelFinding>& findings) {
    const std::string& guardName = guard.enemy->GetGameObject()->GetName();
    const ef::Vector3 p = goal.GetPosition();
    // At most one finding per goal. The walk is tried only when both ends are on the mesh, so a
    // guard standing off it is reported once by CheckGuard and not again for each waypoint.
    if (!walks.OnMesh(p))
        findings.push_back({goal.GetGameObject()->GetName(), field,
                            what + " of guard '" + guardName + "' is off the navigation mesh at " + At(p)});
    else if (walks.OnMesh(guard.enemy->GetTransform()->GetPosition()) &&
             !walks.Reaches(guard.enemy->GetTransform()->GetPosition(), p))
        findings.push_back({goal.GetGameObject()->GetName(), field,
                            "guard '" + guardName + "' cannot walk to " + what + " at " + At(p)});
}

void CheckGuard(Walks& walks, const LevelSurvey::Guard& guard, std::vector<LevelFinding>& findings) {
    const std::string& name = guard.enemy->GetGameObject()->GetName();
    const ef::Vector3 at = guard.enemy->GetTransform()->GetPosition();
    if (!walks.OnMesh(at)) findings.push_back({name, "", "the guard stands off the navigation mesh at " + At(at)});
    // `patrols` decides which goals matter: a patrolling guard is judged by its route alone, and
    // its post is not looked at.
    if (guard.patrols && !guard.route) {
        findings.push_back({name, "PatrollingState._path", "a patrolling guard has no route to walk"});
    } else if (guard.patrols) {
        // Empty waypoint slots are skipped without a finding.
        for (const auto& waypoint : guard.route->Waypoints())
            if (waypoint)
                CheckGoal(walks, guard, *waypoint->GetTransform(), "PatrollingWaypoint",
                          "a waypoint of route '" + guard.route->GetGameObject()->GetName() + "'", findings);
    } else if (!guard.post) {
        findings.push_back({name, "SecurityState._securityPoint", "a guard at a post has no post to stand at"});
    } else {
        CheckGoal(walks, guard, *guard.post, "SecurityState._securityPoint", "the post", findings);
    }
}

}  // namespace

void GuardPlacementCheck::Run(const LevelSurvey& survey, std::vector<LevelFinding>& findings) {
    // A level with neither guards nor post groups needs no mesh, so its absence is no finding
    // there.
    if (survey.guards.empty() && survey.postGroups.empty()) return;
    ef::NavMesh* mesh = ef::NavigationSystem::Get().GetNavMesh();
    if (!mesh) {
        findings.push_back({"", "NavMeshSurface", "the level has no navigation mesh: no guard can walk"});
        return;
    }
    ef::NavMeshQuery query(*mesh);
    // Reaches farther than the 0.3 metre tolerance, so sideways it is the tolerance that decides.
    query.SetSearchExtents({1.0f, 1.0f, 1.0f});
    Walks walks(query);
    for (const LevelSurvey::Guard& guard : survey.guards) CheckGuard(walks, guard, findings);
    // Group posts are tested for lying on the mesh only; no guard is tied to them here from whom a
    // walk could start.
    for (const SecurityPointsGroup* group : survey.postGroups)
        for (const auto& point : group->_points)
            if (point && !walks.OnMesh(point->GetPosition()))
                findings.push_back({point->GetGameObject()->GetName(), "SecurityPointsGroup._points",
                                    "a post of group '" + group->GetGameObject()->GetName() +
                                        "' that cameras send guards to is off the navigation mesh at " +
                                        At(point->GetPosition())});
}

}  // namespace game
