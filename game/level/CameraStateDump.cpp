// The "camera" section of the runner's state dump: which view the game camera shows and
// the camera area whose limits it is held in, the object it follows and where that object
// stood in the view while the level was played.
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/core/Transform.h"
#include "game/level/CameraArea.h"
#include "game/level/CameraContolller.h"

namespace game {

namespace {

const char* ViewName(CameraState state) {
    switch (state) {
        case CameraState::Default: return "play";
        case CameraState::Free: return "free";
        case CameraState::MainMenu: return "menu";
        case CameraState::Finish: return "finish";
    }
    return "unknown";
}

nlohmann::json CameraStateSection() {
    CameraContolller* camera = CameraContolller::Instance();
    if (!camera) return nullptr;
    CameraArea* area = camera->Area();
    ef::Transform* target = camera->Target();
    return {{"view", ViewName(camera->State())},
            {"area", area ? nlohmann::json(area->GetGameObject()->GetName()) : nlohmann::json(nullptr)},
            {"target", target ? nlohmann::json(target->GetGameObject()->GetName()) : nlohmann::json(nullptr)},
            {"playFraming", camera->PlayFraming().ToJson()}};
}

const ef::StateDumpSection cameraSection("camera", CameraStateSection);

}  // namespace
}  // namespace game
