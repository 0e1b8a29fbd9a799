/*
 * Runs levels through one shared path: load the scene, step one frame, inspect it, then play on
 * while a log capture gathers warnings. Both CheckScene forms end in LoadAndCheck, and CheckBuild
 * repeats that for the build's levels, printing as it goes. Findings from the inspection come
 * first in the result, log lines after them.
 */
#include "game/level/LevelChecker.h"

#include <ostream>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/SceneLoader.h"
#include "game/level/CrawlReachCheck.h"
#include "game/level/GuardPlacementCheck.h"
#include "game/level/LevelContentsCheck.h"
#include "game/level/LevelLogCapture.h"
#include "game/level/LevelSurvey.h"

namespace game {

std::vector<LevelFinding> LevelChecker::CheckScene(ef::Engine& engine, int buildIndex) {
    return LoadAndCheck(engine, buildIndex);
}

std::vector<LevelFinding> LevelChecker::CheckScene(ef::Engine& engine, const nlohmann::json& scene,
                                                   const std::string& name) {
    // The loader lambda holds its own copies of the JSON and the name, so it does not depend on
    // the caller's arguments staying alive. The index used next relies on the new scene being the
    // last one.
    engine.AddScene({name, "", [scene, name](ef::Engine&) { ef::SceneLoader::LoadJson(scene, name); }});
    return LoadAndCheck(engine, engine.SceneCount() - 1);
}

std::vector<LevelFinding> LevelChecker::LoadAndCheck(ef::Engine& engine, int buildIndex) {
    std::vector<LevelFinding> findings;
    LevelLogCapture log;
    // The count is compared across the load: 2 before and 3 after means this scene failed, so it
    // is neither inspected nor played, and only its log lines are reported.
    const int failures = engine.SceneLoadFailures();
    engine.LoadSceneImmediate(buildIndex);
    // One frame places every collider in the physics world; doors are still shut and the
    // guards where the level put them.
    engine.Frame(FrameTime);
    const bool loaded = engine.SceneLoadFailures() == failures;
    if (loaded) Inspect(engine, findings);
    for (int i = 0; loaded && i < PlayFrames; ++i) engine.Frame(FrameTime);
    for (const std::string& line : log.Lines()) findings.push_back({"", "", line});
    return findings;
}

void LevelChecker::Inspect(const ef::Engine& engine, std::vector<LevelFinding>& findings) {
    // Must come before the survey and checks, whose physics queries need colliders where their
    // transforms now are.
    ef::Physics::SyncTransforms();
    const LevelSurvey survey = LevelSurvey::Take(engine);
    LevelContentsCheck::Run(engine, survey, findings);
    GuardPlacementCheck::Run(survey, findings);
    CrawlReachCheck::Run(survey, findings);
}

int LevelChecker::CheckBuild(ef::Engine& engine, std::ostream& out) {
    int total = 0;
    const int levels = engine.SceneCount();
    for (int scene = 1; scene < levels; ++scene) {
        const std::string name = engine.GetSceneInfo(scene)->name;
        const std::vector<LevelFinding> findings = CheckScene(engine, scene);
        for (const LevelFinding& f : findings) out << name << ": " << f.ToString() << "\n";
        out << name << ": " << (findings.empty() ? "ok" : std::to_string(findings.size()) + " finding(s)") << "\n";
        total += static_cast<int>(findings.size());
    }
    out << (levels - 1) << " level(s) checked, " << total << " finding(s)\n";
    return total;
}

}  // namespace game
