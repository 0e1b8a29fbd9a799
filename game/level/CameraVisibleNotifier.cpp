/*
 * Passes the renderer's visibility callbacks on to listeners through Report, which keeps the last
 * value for IsVisible. Once the level finishes, Report drops further changes, so both the value
 * and the listeners stay at the last one reported.
 */
#include "game/level/CameraVisibleNotifier.h"

#include "game/game_controller/LevelController.h"

namespace game {

EF_REGISTER_COMPONENT(CameraVisibleNotifier)

void CameraVisibleNotifier::Start() {
    _visibleChanged.Invoke(false);
    if (LevelController* level = LevelController::Instance()) {
        level->LevelFinish().Subscribe({this, &CameraVisibleNotifier::OnLevelFinish});
        _subscribed = true;
    }
}

void CameraVisibleNotifier::OnDestroy() {
    // Start subscribes only if a level exists, so there may be nothing to undo.
    if (!_subscribed) return;
    if (LevelController* level = LevelController::Instance())
        level->LevelFinish().Unsubscribe({this, &CameraVisibleNotifier::OnLevelFinish});
}

void CameraVisibleNotifier::OnLevelFinish() { _isFinish = true; }

void CameraVisibleNotifier::OnBecameVisible() { Report(true); }
void CameraVisibleNotifier::OnBecameInvisible() { Report(false); }

void CameraVisibleNotifier::Report(bool visible) {
    if (_isFinish) return;
    _isVisible = visible;
    _visibleChanged.Invoke(visible);
}

}  // namespace game
