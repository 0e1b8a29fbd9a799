/*
 * Shows a menu hint after a delay and moves it between its starting position and a second point as
 * the carousel opens and closes. Start subscribes to the carousel, the level and the input panel.
 * The first tap ends the hint, while the start of the level only stops its movement. Both handlers
 * drop the subscriptions they no longer need, and OnDestroy drops what is left.
 */
#include "game/interface/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/game_controller/LevelController.h"
#include "game/interface/ScrollRectSelector.h"
#include "game/octopus/InputPanel.h"

namespace game {

EF_REGISTER_COMPONENT(Tutorial)

void Tutorial::Reflect(ef::TypeBuilder<Tutorial>& t) {
    t.Field("_scrollRect", &Tutorial::_scrollRect)
        .Field("_shopPoint", &Tutorial::_shopPoint)
        .Field("_showDelay", &Tutorial::_showDelay)
        .Method("WaitShow", &Tutorial::WaitShow);
}

void Tutorial::Start() {
    // Read before any glide begins, because this is the place the hint returns to when the
    // carousel closes.
    _defaultPoint = GetTransform()->GetPosition();
    if (_scrollRect) {
        _scrollRect->PaddnigChanged().Subscribe({this, &Tutorial::OnPaddnigChanged});
        // Records that the carousel subscription exists, so that OnLevelStarted and OnDestroy
        // between them remove it only once.
        _followsCarousel = true;
    }
    _level = LevelController::Instance();
    if (_level) _level->LevelStarted().Subscribe({this, &Tutorial::OnLevelStarted});
    _input = InputPanel::Instance();
    if (_input) _input->TapDownPoint().Subscribe({this, &Tutorial::OnTap});
    // The scheduled call runs on this component, which stays enabled while its object
    // is hidden.
    Invoke("WaitShow", _showDelay);
    GetGameObject()->SetActive(false);
}

void Tutorial::OnDestroy() {
    if (_followsCarousel && _scrollRect) _scrollRect->PaddnigChanged().Unsubscribe({this, &Tutorial::OnPaddnigChanged});
    if (_level) _level->LevelStarted().Unsubscribe({this, &Tutorial::OnLevelStarted});
    if (_input) _input->TapDownPoint().Unsubscribe({this, &Tutorial::OnTap});
}

void Tutorial::WaitShow() {
    // A tap during the delay has already set `_isCompleted`, so with a delay of 1.5 and a tap
    // after 1 second the hint stays hidden.
    if (!_isCompleted) GetGameObject()->SetActive(true);
}

void Tutorial::OnPaddnigChanged(bool value) {
    // Without a shop point the target is the default place, even when `value` is true.
    ef::Vector3 target = value && _shopPoint ? _shopPoint->GetPosition() : _defaultPoint;
    ef::Tweens::Move(GetTransform(), target, 0.5f).SetEase(ef::Ease::InOutSine);
}

void Tutorial::OnTap(ef::Vector3) {
    _isCompleted = true;
    GetGameObject()->SetActive(false);
    if (_input) _input->TapDownPoint().Unsubscribe({this, &Tutorial::OnTap});
    _input = nullptr;
}

void Tutorial::OnLevelStarted() {
    // Ends a glide still under way; with the carousel unsubscribed below, nothing here starts
    // another.
    ef::Tween::Kill(GetTransform());
    if (_level) _level->LevelStarted().Unsubscribe({this, &Tutorial::OnLevelStarted});
    _level = nullptr;
    if (_followsCarousel && _scrollRect) _scrollRect->PaddnigChanged().Unsubscribe({this, &Tutorial::OnPaddnigChanged});
    _followsCarousel = false;
}

}  // namespace game
