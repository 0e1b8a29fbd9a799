/*
 * Attaches five handlers to the level controller and takes the same five off again, so an event
 * added to one list belongs in the other too. The controller is remembered, so that removal
 * addresses the one subscribed to and not whichever is the instance by then.
 */
#include "game/interface/InterfaceElement.h"

#include "game/game_controller/LevelController.h"

namespace game {

EF_REGISTER_COMPONENT(InterfaceElement)

void InterfaceElement::Start() {
    // Fetched before the controller check, so a subclass has its animator even in a scene without
    // a level.
    _animator = GetComponent<ef::Animator>();
    // Member pointers to the virtual handlers call the subclass's overrides.
    LevelController* level = LevelController::Instance();
    if (!level) return;
    _level = level;
    level->LevelStarted().Subscribe({this, &InterfaceElement::OnLevelStart});
    level->LevelFailed().Subscribe({this, &InterfaceElement::OnLevelFeild});
    level->LevelWin().Subscribe({this, &InterfaceElement::OnLevelWin});
    level->LevelFinish().Subscribe({this, &InterfaceElement::OnLevelFinish});
    level->GameViewShown().Subscribe({this, &InterfaceElement::OnGameViewShown});
}

void InterfaceElement::OnDestroy() {
    LevelController* level = _level.Get();
    if (!level) return;
    level->LevelStarted().Unsubscribe({this, &InterfaceElement::OnLevelStart});
    level->LevelFailed().Unsubscribe({this, &InterfaceElement::OnLevelFeild});
    level->LevelWin().Unsubscribe({this, &InterfaceElement::OnLevelWin});
    level->LevelFinish().Unsubscribe({this, &InterfaceElement::OnLevelFinish});
    level->GameViewShown().Unsubscribe({this, &InterfaceElement::OnGameViewShown});
    _level.Reset();
}

}  // namespace game
