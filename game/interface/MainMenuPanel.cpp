/*
 * Start checks the carousel's type and subscribes to GameViewShown; that event closes the
 * carousel, hides the shop button and schedules StopScrollRect. The carousel and the button's
 * tween may each be absent without holding up the other.
 */
#include "game/interface/MainMenuPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/game_controller/LevelController.h"
#include "game/interface/IScrollRectSelector.h"
#include "game/interface/UIMoveTween.h"

namespace game {

EF_REGISTER_COMPONENT(MainMenuPanel)

namespace {

// Gives null for a null component as well as for one of another type, so callers need a single
// check.
IScrollRectSelector* CarouselOf(ef::Component* component) { return dynamic_cast<IScrollRectSelector*>(component); }

}  // namespace

void MainMenuPanel::Start() {
    if (ef::Component* c = _scrollRectSelector.Get(); c && !CarouselOf(c))
        ef::Log::Error("MainMenuPanel on " + GetGameObject()->GetName() + ": _scrollRectSelector is a " +
                       c->GetType().name + ", not a skin carousel; the menu leaves it alone");
    _level = LevelController::Instance();
    if (LevelController* level = _level.Get()) level->GameViewShown().Subscribe({this, &MainMenuPanel::OnGameViewShown});
}

void MainMenuPanel::OnDestroy() {
    if (LevelController* level = _level.Get())
        level->GameViewShown().Unsubscribe({this, &MainMenuPanel::OnGameViewShown});
}

void MainMenuPanel::OnGameViewShown() {
    if (IScrollRectSelector* carousel = CarouselOf(_scrollRectSelector.Get())) carousel->SetPadding(false, true);
    if (UIMoveTween* tween = _shopButtonTween.Get()) tween->Hide();
    // The string has to match the name under which Reflect registers the method.
    Invoke("StopScrollRect", 2.0f);
}

void MainMenuPanel::StopScrollRect() {
    ef::Component* component = _scrollRectSelector.Get();
    IScrollRectSelector* carousel = CarouselOf(component);
    if (!carousel) return;
    carousel->Stop();
    // The interface pointer stops the carousel, but its object is reached through the component,
    // so both pointers are kept.
    ef::Object::Destroy(component->GetGameObject());
}

}  // namespace game
