/*
 * Changes the prisoner's materials and face in answer to two events. EarlyStart hooks up the skin
 * event and sets the sad face, and Start hooks up the level's finish, which brings the happy one.
 * OnDestroy undoes whichever hooks were made.
 */
#include "game/level/SmallOctopusSkinController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/SkinData.h"
#include "game/level/InterfaceLink.h"

namespace game {

EF_REGISTER_COMPONENT(SmallOctopusSkinController)

void SmallOctopusSkinController::Reflect(ef::TypeBuilder<SmallOctopusSkinController>& t) {
    t.Field("_renderer", &SmallOctopusSkinController::_renderer)
        .Field("_sadSmile", &SmallOctopusSkinController::_sadSmile)
        .Field("_happySmile", &SmallOctopusSkinController::_happySmile);
}

void SmallOctopusSkinController::EarlyStart() {
    if (auto* skinChanged = InterfaceLink::SkinChanged()) {
        skinChanged->Subscribe({this, &SmallOctopusSkinController::OnSkinChanged});
        // The event source may be absent, so the flag records that the subscription really took
        // place and OnDestroy removes only what was added.
        _skinSubscribed = true;
    }
    SetSadSmile();
}

void SmallOctopusSkinController::Start() {
    if (LevelController* level = LevelController::Instance()) {
        level->LevelFinish().Subscribe({this, &SmallOctopusSkinController::OnLevelFinish});
        _levelSubscribed = true;
    }
}

void SmallOctopusSkinController::OnDestroy() {
    // The source is looked up afresh instead of being stored, because it may be gone by the time
    // this object is destroyed.
    if (_skinSubscribed)
        if (auto* skinChanged = InterfaceLink::SkinChanged())
            skinChanged->Unsubscribe({this, &SmallOctopusSkinController::OnSkinChanged});
    if (_levelSubscribed)
        if (LevelController* level = LevelController::Instance())
            level->LevelFinish().Unsubscribe({this, &SmallOctopusSkinController::OnLevelFinish});
}

// One value drives both faces in opposite directions, so a single call cannot show both. Either
// reference may be empty without affecting the other.
void SmallOctopusSkinController::SetSmile(bool happy) {
    if (ef::GameObject* sad = _sadSmile.Get()) sad->SetActive(!happy);
    if (ef::GameObject* glad = _happySmile.Get()) glad->SetActive(happy);
}

void SmallOctopusSkinController::SetSadSmile() { SetSmile(false); }
void SmallOctopusSkinController::SetHappySmile() { SetSmile(true); }

void SmallOctopusSkinController::OnSkinChanged(const SkinData& skinData) {
    // A skin without small-octopus materials leaves the prisoner as it is.
    if (ef::Renderer* renderer = _renderer.Get(); renderer && !skinData.SmallOctopusMaterials.empty())
        renderer->SetSharedMaterials(skinData.SmallOctopusMaterials);
}

void SmallOctopusSkinController::OnLevelFinish() { SetHappySmile(); }

}  // namespace game
