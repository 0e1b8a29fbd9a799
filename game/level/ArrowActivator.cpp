/*
 * OnCollision points at the living guards and, in a tutorial room, opens a hint; _isActivated then
 * closes the trigger. A hint survives being dismissed because OnLabelHidden shows it again until
 * _tentacleCollected or _doorButtonPressed says its goal is met. Each Listen method pairs a
 * subscription with a flag, so repeated calls do not subscribe twice and OnDestroy can undo them.
 */
#include "game/level/ArrowActivator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/ai/IArrow.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/level/DoorButton.h"
#include "game/level/InterfaceLink.h"
#include "game/level/PlayedLevel.h"
#include "game/octopus/LenthController.h"

namespace game {

EF_REGISTER_COMPONENT(ArrowActivator)

void ArrowActivator::Reflect(ef::TypeBuilder<ArrowActivator>& t) {
    t.Field("_enemies", &ArrowActivator::_enemies)
        .Field("_doorButton", &ArrowActivator::_doorButton)
        .Field("_isTutorialRoom", &ArrowActivator::_isTutorialRoom);
}

int ArrowActivator::LastLevel() { return PlayedLevel::Number(); }

void ArrowActivator::Awake() {
    // The trigger volume is drawn only while the level is edited.
    if (ef::Renderer* renderer = GetComponent<ef::Renderer>()) ef::Object::Destroy(renderer);
    // Empty slots are dropped once here; guards that vanish later are still checked for null at
    // each use.
    std::erase_if(_enemies, [](const ef::Ref<PatrolingEnemy>& e) { return !e; });
}

void ArrowActivator::OnDestroy() {
    ListenLabelHidden(false);
    ListenMaxLenth(false);
    ListenButton(false);
    // Guards are unsubscribed whether or not the room was ever entered. PointAtEnemies relies on
    // the same tolerance of an Unsubscribe with nothing to remove.
    for (const auto& enemy : _enemies)
        if (enemy) enemy->Die().Unsubscribe({this, &ArrowActivator::OnEnemyDie});
}

void ArrowActivator::OnCollision(ef::Collider* collider, bool, const ef::Vector3&) {
    if (_isActivated || !collider || collider->GetGameObject()->GetLayer() != CollectorLayer) return;
    PointAtEnemies();
    // While the level 1 hint is open ShowTutorial returns false and _isActivated stays unset, so a
    // later contact passes the first check again.
    if (_isTutorialRoom && !ShowTutorial()) return;
    _isActivated = true;
}

void ArrowActivator::PointAtEnemies() {
    for (const auto& ref : _enemies) {
        PatrolingEnemy* enemy = ref.Get();
        if (!enemy || !enemy->IsAlive()) continue;
        ++_aliveEnemiesInRoom;
        if (IArrow* arrow = enemy->Arrow()) arrow->Activate();
        // A repeated entry (level 1's tutorial room) must not count a guard twice.
        enemy->Die().Unsubscribe({this, &ArrowActivator::OnEnemyDie});
        enemy->Die().Subscribe({this, &ArrowActivator::OnEnemyDie});
    }
}

bool ArrowActivator::ShowTutorial() {
    const int level = LastLevel();
    if (!_tentacleCollected && level == 1) {
        ShowCollectTip();
        ListenLabelHidden(true);
        return false;
    }
    // Unlike level 1, this hint does not hold the room open: true is returned below, and pressing
    // the button ends the hint through OnButtonPressed.
    if (_doorButton && level == 3) {
        ShowFindButtonTip();
        ListenLabelHidden(true);
    }
    return true;
}

void ArrowActivator::ShowCollectTip() {
    InterfaceLink::ShowTip(LevelTip::CollectTentacleTutorial, 0);
    ListenMaxLenth(true);
}

void ArrowActivator::ShowFindButtonTip() {
    InterfaceLink::ShowTip(LevelTip::FindButtonTutorial, 0);
    ListenButton(true);
}

void ArrowActivator::OnEnemyDie(Character* character) {
    // Dropping the subscription first means one guard's death cannot lower the count again later.
    if (character) character->Die().Unsubscribe({this, &ArrowActivator::OnEnemyDie});
    // The old value still includes the guard that just died. With a count of 2 the first death
    // sees 2 and does nothing; the second sees 1 and turns on the arrow, unless the button is
    // already pressed.
    const int before = _aliveEnemiesInRoom--;
    DoorButton* button = _doorButton.Get();
    if (before == 1 && button && !button->IsPressed()) button->ActivateArrow();
}

void ArrowActivator::OnLabelHidden() {
    LevelController* level = LevelController::Instance();
    // A finished level keeps its tip hidden instead of bringing the hint back.
    if (level && level->LevelIsFinished()) return;
    if (!_tentacleCollected && LastLevel() == 1) ShowCollectTip();
    DoorButton* button = _doorButton.Get();
    if (button && !button->IsPressed() && !_doorButtonPressed) ShowFindButtonTip();
}

void ArrowActivator::OnButtonPressed() {
    // Set before HideTip, because hiding calls OnLabelHidden while the room still listens, and
    // that would reopen the button hint.
    _doorButtonPressed = true;
    InterfaceLink::HideTip();
    ListenLabelHidden(false);
}

void ArrowActivator::OnMaxLenthChanged() {
    // Must also precede HideTip, or OnLabelHidden would show the collect hint again on level 1.
    _tentacleCollected = true;
    // Hiding raises LabelHidden while this room still listens, so a room with an
    // unpressed button goes straight on to the find-the-button hint.
    InterfaceLink::HideTip();
    ListenLabelHidden(false);
}

void ArrowActivator::ListenLabelHidden(bool listen) {
    if (listen == _labelListened) return;
    SimpleHandler::Access* hidden = InterfaceLink::TipHidden();
    // The flag changes only after the source was reached, so a call made while there is no source
    // leaves it as it was and a later call can try again. The two methods below keep the same
    // rule.
    if (!hidden) return;
    if (listen) hidden->Subscribe({this, &ArrowActivator::OnLabelHidden});
    else hidden->Unsubscribe({this, &ArrowActivator::OnLabelHidden});
    _labelListened = listen;
}

void ArrowActivator::ListenMaxLenth(bool listen) {
    if (listen == _lenthListened) return;
    LenthController* lenth = LenthController::Instance();
    if (!lenth) return;
    if (listen) lenth->MaxLenthChanged().Subscribe({this, &ArrowActivator::OnMaxLenthChanged});
    else lenth->MaxLenthChanged().Unsubscribe({this, &ArrowActivator::OnMaxLenthChanged});
    _lenthListened = listen;
}

void ArrowActivator::ListenButton(bool listen) {
    if (listen == _buttonListened) return;
    DoorButton* button = _doorButton.Get();
    if (!button) return;
    if (listen) button->Pressed().Subscribe({this, &ArrowActivator::OnButtonPressed});
    else button->Pressed().Unsubscribe({this, &ArrowActivator::OnButtonPressed});
    _buttonListened = listen;
}

}  // namespace game
