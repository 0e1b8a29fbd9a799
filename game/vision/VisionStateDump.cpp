// The "vision" section of the runner's state dump: the last cone pass's totals over
// every cone builder of the scene, and how many guard cones see the octopus now.
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "game/vision/CharacterFieldOfView.h"
#include "game/vision/FieldOfViewDrawersManager.h"

namespace game {

namespace {

nlohmann::json VisionState() {
    if (!ef::Engine::HasCurrent()) return nullptr;
    const ef::Engine& engine = ef::Engine::Current();
    int cones = 0, rays = 0, vertices = 0;
    for (auto* manager : engine.FindObjectsOfType<FieldOfViewDrawersManager>(true)) {
        cones += manager->LastPass().cones;
        rays += manager->LastPass().rays;
        vertices += manager->LastPass().vertices;
    }
    int seeing = 0;
    for (auto* fov : engine.FindObjectsOfType<CharacterFieldOfView>())
        if (!fov->IsDestroyed() && fov->TargetIsDetected()) ++seeing;
    return {{"cones", cones}, {"rays", rays}, {"vertices", vertices}, {"seeing", seeing}};
}

const ef::StateDumpSection visionSection("vision", VisionState);

}  // namespace
}  // namespace game
