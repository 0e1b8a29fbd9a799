#pragma once
// Level check: every guard, every waypoint of its route and its post lie on the navigation
// mesh, and the guard can walk from where it stands to each of them; so do the posts of
// the groups cameras send guards to.
#include <vector>

#include "game/level/LevelFinding.h"

namespace game {

class LevelSurvey;

class GuardPlacementCheck {
public:
    /// How far (metres, horizontally) a point may lie from the mesh and still count as on it.
    static constexpr float OnMeshTolerance = 0.3f;

    static void Run(const LevelSurvey& survey, std::vector<LevelFinding>& findings);
};

}  // namespace game
