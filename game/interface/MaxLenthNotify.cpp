/*
 * Two events of LenthController drive the hints: reaching the limit sets the tip label and may
 * show the hand, and the reset takes them away. ProgressObserver holds the completed flag that
 * decides about the hand, while the label ignores it.
 */
#include "game/interface/MaxLenthNotify.h"

#include "game/game_controller/ProgressObserver.h"
#include "game/interface/DraggableMoveBackButton.h"
#include "game/interface/LabelTutorial.h"
#include "game/interface/TutorialTips.h"
#include "game/octopus/LenthController.h"

namespace game {

EF_REGISTER_COMPONENT(MaxLenthNotify)

namespace {
// Without a ProgressObserver the answer is false, so no hand is shown and nothing is saved.
bool HandStillDue() {
    ProgressObserver* progress = ProgressObserver::Instance();
    return progress && !progress->MaxLenthTutorialCompleted;
}
}  // namespace

void MaxLenthNotify::Start() {
    _lenth = LenthController::Instance();
    if (!_lenth) return;
    _lenth->MaxLenthReached().Subscribe({this, &MaxLenthNotify::MaxLenthReached});
    _lenth->MaxLenthReset().Subscribe({this, &MaxLenthNotify::OnMaxLenthReset});
}

void MaxLenthNotify::OnDestroy() {
    if (!_lenth) return;
    _lenth->MaxLenthReached().Unsubscribe({this, &MaxLenthNotify::MaxLenthReached});
    _lenth->MaxLenthReset().Unsubscribe({this, &MaxLenthNotify::OnMaxLenthReset});
}

void MaxLenthNotify::MaxLenthReached() {
    if (LabelTutorial* label = LabelTutorial::Instance())
        if (TutorialTips* tips = TutorialTips::Instance()) label->Set(tips->MaxLenthTip, 0);
    if (HandStillDue())
        if (DraggableMoveBackButton* button = DraggableMoveBackButton::Instance()) button->ShowTutorial();
}

void MaxLenthNotify::OnMaxLenthReset() {
    if (LabelTutorial* label = LabelTutorial::Instance()) label->Hide();
    // Past this check ProgressObserver::Instance() is known to be non-null, which is why it is
    // used unguarded below. Once the flag is set, later resets return here and do not save again.
    if (!HandStillDue()) return;
    if (DraggableMoveBackButton* button = DraggableMoveBackButton::Instance()) button->HideTutorial();
    ProgressObserver::Instance()->MaxLenthTutorialCompleted = true;
    ProgressObserver::Save();
}

}  // namespace game
