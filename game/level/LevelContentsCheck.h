#pragma once
// Level check: what every level must hold and how its pieces are named and placed: a
// prison, guards, the octopus with its start safe zone; room pointers and cameras that
// point at something; unique names where the game, its logs and state dumps tell objects
// apart by name; nothing standing inside a wall.
#include <vector>

#include "game/level/LevelFinding.h"

namespace ef {
class Engine;
}

namespace game {

class LevelSurvey;

class LevelContentsCheck {
public:
    /// Metres from the octopus's base within which its start safe zone must lie.
    static constexpr float SafeZoneReach = 1.5f;
    /// Radius and height (metres) of the sphere that must be clear of walls at an object.
    static constexpr float WallProbeRadius = 0.2f;
    static constexpr float WallProbeHeight = 0.5f;

    static void Run(const ef::Engine& engine, const LevelSurvey& survey, std::vector<LevelFinding>& findings);

private:
    static void CheckEssentials(const ef::Engine& engine, const LevelSurvey& survey, std::vector<LevelFinding>& findings);
    static void CheckRoomPointers(const LevelSurvey& survey, std::vector<LevelFinding>& findings);
    static void CheckCameras(const ef::Engine& engine, std::vector<LevelFinding>& findings);
    static void CheckNames(const ef::Engine& engine, const LevelSurvey& survey, std::vector<LevelFinding>& findings);
    static void CheckWalls(const ef::Engine& engine, const LevelSurvey& survey, std::vector<LevelFinding>& findings);
};

}  // namespace game
