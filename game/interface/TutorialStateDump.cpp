// The "pointers" and "tip" sections of the runner's state dump: the targets whose pointers
// stand at the screen's edge now (targets on screen have their pointers shrunk away), and
// the tip the play view's label shows.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/core/Transform.h"
#include "game/interface/Arrow.h"
#include "game/interface/LabelTutorial.h"

namespace game {

namespace {

nlohmann::json PointersSection() {
    if (!ef::Engine::HasCurrent()) return nullptr;
    nlohmann::json shown = nlohmann::json::array();
    for (Arrow* arrow : ef::Engine::Current().FindObjectsOfType<Arrow>(true))
        if (arrow->IsShown()) {
            ef::Transform* target = arrow->Target();
            shown.push_back(target ? target->GetGameObject()->GetName() : std::string());
        }
    return {{"shown", shown}};
}

nlohmann::json TipSection() {
    LabelTutorial* label = LabelTutorial::Instance();
    if (!label) return nullptr;
    return {{"shown", label->IsShown()}, {"text", label->Shown()}};
}

const ef::StateDumpSection pointersSection("pointers", PointersSection);
const ef::StateDumpSection tipSection("tip", TipSection);

}  // namespace
}  // namespace game
