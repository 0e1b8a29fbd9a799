#pragma once
// The level checker behind `eightfold --check-levels`: loads each level scene on its own,
// inspects it for what a designer would otherwise find only in play, plays its first
// moments, and reports every finding together with every warning and error the game
// wrote meanwhile (the level-design warnings of the components included).
//
// What it inspects: guards, waypoints and posts on the navigation mesh and walkable
// (GuardPlacementCheck); the prison, the buttons and the guards within the tentacle's
// length budget, and a way to open every door (CrawlReachCheck); the prison, the guards,
// the start safe zone, room pointers, unique names and objects inside walls
// (LevelContentsCheck).
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/LevelFinding.h"

namespace ef {
class Engine;
}

namespace game {

class LevelChecker {
public:
    /// Frames played after the inspection, so that the warnings of the first moments are
    /// written (the roster wakes its guards after 0.7 s of real time).
    static constexpr int PlayFrames = 90;
    static constexpr float FrameTime = 1.0f / 60.0f;

    /// Loads build scene `buildIndex` of `engine` and checks it.
    static std::vector<LevelFinding> CheckScene(ef::Engine& engine, int buildIndex);
    /// Adds `scene` (a scene file's JSON) to the build as `name`, loads and checks it.
    static std::vector<LevelFinding> CheckScene(ef::Engine& engine, const nlohmann::json& scene,
                                                const std::string& name);
    /// Checks every level scene of the build (1 on; 0 is the start-up scene), writing one
    /// line per finding, "Level4: 'Near Guard': ...", and a summary line to `out`.
    /// Returns the number of findings.
    static int CheckBuild(ef::Engine& engine, std::ostream& out);

private:
    static std::vector<LevelFinding> LoadAndCheck(ef::Engine& engine, int buildIndex);
    static void Inspect(const ef::Engine& engine, std::vector<LevelFinding>& findings);
};

}  // namespace game
