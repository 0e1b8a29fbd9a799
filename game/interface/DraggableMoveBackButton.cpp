/*
 * Wires the base button's three action lists to the Movment instance: a tap calls MoveBackOnce, a
 * hold calls CallMoveBack on each update and the release calls ResetState. Separately, the
 * LenthController's reached and reset events switch the limit highlight on and off. Both instances
 * are looked up in Start, so they have to exist by then; a missing Movment is logged, while a
 * missing LenthController just leaves the highlight hidden.
 */
#include "game/interface/DraggableMoveBackButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/octopus/LenthController.h"
#include "game/octopus/Movment.h"

namespace game {

EF_REGISTER_COMPONENT(DraggableMoveBackButton)

namespace {
DraggableMoveBackButton* g_draggableMoveBackButton = nullptr;

void SetShown(const ef::Ref<ef::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void DraggableMoveBackButton::Reflect(ef::TypeBuilder<DraggableMoveBackButton>& t) {
    t.Field("_limitAnimation", &DraggableMoveBackButton::_limitAnimation)
        .Field("_tutorialAnimation", &DraggableMoveBackButton::_tutorialAnimation)
        .Method("ShowTutorial", &DraggableMoveBackButton::ShowTutorial)
        .Method("HideTutorial", &DraggableMoveBackButton::HideTutorial);
}

DraggableMoveBackButton* DraggableMoveBackButton::Instance() { return g_draggableMoveBackButton; }

void DraggableMoveBackButton::Awake() {
    g_draggableMoveBackButton = this;
    // Done in Awake, so a ShowTutorial call from another component's Start is not undone here.
    HideTutorial();
}

void DraggableMoveBackButton::Start() {
    // The base Start fetches the image and the resting sprite; without it a press could neither
    // swap nor restore the picture.
    DraggableButon::Start();
    SetShown(_limitAnimation, false);
    if (Movment* movment = Movment::Instance()) {
        // The listeners share this Ref and test it on each call, so they do nothing once the
        // Movment is gone.
        ef::Ref<Movment> m(movment);
        ClickActions.AddListener([m] {
            if (m) m->MoveBackOnce();
        });
        DragActions.AddListener([m] {
            if (m) m->CallMoveBack();
        });
        ClickUpActions.AddListener([m] {
            if (m) m->ResetState();
        });
    } else {
        ef::Log::Error("DraggableMoveBackButton on " + GetGameObject()->GetName() +
                       ": the level has no Movment; the button pulls nothing back");
    }
    _lenth = LenthController::Instance();
    if (_lenth) {
        _lenth->MaxLenthReached().Subscribe({this, &DraggableMoveBackButton::OnMaxLenthReached});
        _lenth->MaxLenthReset().Subscribe({this, &DraggableMoveBackButton::OnMaxLenthReset});
    }
}

void DraggableMoveBackButton::OnDestroy() {
    // Uses the controller stored in Start, so the unsubscribing reaches the same object even if
    // Instance has changed since.
    if (_lenth) {
        _lenth->MaxLenthReached().Unsubscribe({this, &DraggableMoveBackButton::OnMaxLenthReached});
        _lenth->MaxLenthReset().Unsubscribe({this, &DraggableMoveBackButton::OnMaxLenthReset});
    }
    // Cleared only while it still points here: if another button woke in the meantime, its
    // registration must stay.
    if (g_draggableMoveBackButton == this) g_draggableMoveBackButton = nullptr;
}

void DraggableMoveBackButton::ShowTutorial() { SetShown(_tutorialAnimation, true); }
void DraggableMoveBackButton::HideTutorial() { SetShown(_tutorialAnimation, false); }
bool DraggableMoveBackButton::LimitShown() const { return _limitAnimation && _limitAnimation->ActiveSelf(); }
bool DraggableMoveBackButton::TutorialShown() const { return _tutorialAnimation && _tutorialAnimation->ActiveSelf(); }

void DraggableMoveBackButton::OnMaxLenthReached() { SetShown(_limitAnimation, true); }
void DraggableMoveBackButton::OnMaxLenthReset() { SetShown(_limitAnimation, false); }

}  // namespace game
