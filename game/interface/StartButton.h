#pragma once
// The menu's full-screen start area: the finger going down on it, and the click, show
// the play view (LevelController::StartGameView); the play view hides it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"

namespace game {

class LevelController;
class UIMoveTween;

class StartButton : public ef::Behaviour, public ef::IPointerDownHandler, public ef::IPointerClickHandler {
    EF_COMPONENT(StartButton, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<StartButton>& t) { t.Field("_myTween", &StartButton::_myTween); }

    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(ef::PointerEventData& eventData) override;
    void OnPointerClick(ef::PointerEventData& eventData) override;
    void OnGameViewShown();

private:
    static void ShowGameView();

    ef::Ref<UIMoveTween> _myTween;
    ef::Ref<LevelController> _level;
};

}  // namespace game
