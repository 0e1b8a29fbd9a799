/*
 * Turns pointer events into tap and drag events for subscribers such as the joystick and the
 * movement. A press stores the anchor, physics steps during a drag report the pointer's offset
 * from it, and a release ends the drag; the stop flag gates all three. The factors for the scaled
 * drag event come from the adaptive screen, at the end of the first frame and again on resume.
 */
#include "game/octopus/InputPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "game/game_controller/LevelController.h"
#include "game/octopus/AdaptiveScreen.h"

namespace game {

EF_REGISTER_COMPONENT(InputPanel)

namespace {
InputPanel* g_inputPanel = nullptr;
}

void InputPanel::Reflect(ef::TypeBuilder<InputPanel>& t) {
    t.Field("_sensetivity", &InputPanel::_sensetivity).Method("OnLevelFinish", &InputPanel::OnLevelFinish);
}

InputPanel* InputPanel::Instance() { return g_inputPanel; }

// Our tween engine has no fixed capacity, so nothing is raised here.
void InputPanel::Awake() { g_inputPanel = this; }

void InputPanel::OnDestroy() {
    // The finish handler unsubscribes by itself and clears the flag, so this covers a panel
    // destroyed before the level finished.
    if (_subscribedToFinish)
        if (LevelController* level = LevelController::Instance())
            level->LevelFinish().Unsubscribe({this, &InputPanel::OnLevelFinish});
    // Another panel may have taken the slot in its Awake, and clearing it then would lose that
    // one.
    if (g_inputPanel == this) g_inputPanel = nullptr;
}

void InputPanel::Start() { StartCoroutine(StartRoutine()); }

ef::Routine InputPanel::StartRoutine() {
    if (LevelController* level = LevelController::Instance()) {
        level->LevelFinish().Subscribe({this, &InputPanel::OnLevelFinish});
        _subscribedToFinish = true;
    }
    // Let AdaptiveScreen work out its factors first.
    co_await ef::WaitForEndOfFrame();
    CopyFactors();
}

void InputPanel::CopyFactors() {
    if (AdaptiveScreen* screen = AdaptiveScreen::Instance()) {
        _xNormolize = screen->XNormilize;
        _yNormolize = screen->YNormilize;
    }
}

ef::Vector3 InputPanel::CurrentPointer() const {
    ef::Vector2 p = ef::Input::PointerPosition(0);
    return {p.x, p.y, 0};
}

void InputPanel::PointerDown(ef::Vector2 position) {
    if (_isStopped) return;
    if (_isFirstTap) {
        // The level is started before the tap events go out, so their subscribers run after
        // StartLevel.
        if (LevelController* level = LevelController::Instance()) {
            level->StartGameView();
            level->StartLevel();
        }
        _isFirstTap = false;
    }
    _isDragged = true;
    _startDragPoint = {position.x, position.y, 0};
    _tapDownPoint.Invoke(_startDragPoint);
    _tapDown.Invoke();
}

void InputPanel::PointerUp(ef::Vector2 position) {
    // Ignored only while stopped: a finger that went down, saw the panel stop and resume,
    // and then lifts still lifts (a touch that began while stopped never reached the
    // inactive panel, so its release goes elsewhere).
    if (_isStopped) return;
    _isDragged = false;
    _tapUpPoint.Invoke({position.x, position.y, 0});
    _tapUp.Invoke();
}

void InputPanel::FixedUpdate() {
    if (!_isDragged || _isStopped) return;
    ef::Vector3 p = CurrentPointer();
    float dx = p.x - _startDragPoint.x;
    float dy = p.y - _startDragPoint.y;
    // One offset goes out in two forms: scaled in screen axes, then in raw pixels with screen y
    // laid in z. A finger 30 right and 40 up of the anchor gives (30, 0, 40) in the second.
    _dragDirection.Invoke({dx * _sensetivity * _xNormolize, dy * _sensetivity * _yNormolize, 0});
    _dragDirectionNoNormilize.Invoke({dx, 0, dy});
}

void InputPanel::SetStop(bool value) {
    GetGameObject()->SetActive(!value);
    if (!value) {
        _isStopped = false;
        CopyFactors();
        return;
    }
    // A repeated stop ends here, so listeners don't get a second release.
    if (_isStopped) return;
    _isDragged = false;
    _tapUpPoint.Invoke(CurrentPointer());
    _isStopped = true;
}

void InputPanel::OnLevelFinish() {
    if (LevelController* level = LevelController::Instance()) level->LevelFinish().Unsubscribe({this, &InputPanel::OnLevelFinish});
    _subscribedToFinish = false;
    _isStopped = true;
    _tapUpPoint.Invoke(CurrentPointer());
    _tapUp.Invoke();
}

}  // namespace game
