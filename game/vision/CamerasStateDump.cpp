// The "cameras" section of the runner's state dump: every security camera of the scene
// (an object whose state machine is a camera's) in scene order, with the state in force,
// whether it sees the octopus, whether it is in alarm, and its head's yaw on the mount
// (degrees, positive to the right).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/math/MathUtil.h"
#include "game/ai/AIState.h"
#include "game/ai/AIStatesManager.h"
#include "game/vision/VideocameraRotator.h"

namespace game {

namespace {

nlohmann::json CameraState(const AIStatesManager& camera) {
    nlohmann::json out;
    out["name"] = camera.GetGameObject()->GetName();
    const AIState* current = camera.CurrentState();
    out["state"] = current ? nlohmann::json(current->GetType().name) : nlohmann::json(nullptr);
    out["sees"] = camera.TargetIsDetected();
    out["alarm"] = current && current->AppropriateFOVMaterial() == FOVMaterial::Alarm;
    const auto* rotator = camera.GetGameObject()->GetComponent<VideocameraRotator>();
    out["angle"] = rotator ? ef::Math::DeltaAngle(0, rotator->VideocameraLocalAngles().y) : 0.0f;
    return out;
}

nlohmann::json CamerasState() {
    if (!ef::Engine::HasCurrent()) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    for (const AIStatesManager* machine : ef::Engine::Current().FindObjectsOfType<AIStatesManager>(true))
        if (machine->GetAIType() == AIType::Camera) list.push_back(CameraState(*machine));
    return list;
}

const ef::StateDumpSection camerasSection("cameras", CamerasState);

}  // namespace
}  // namespace game
