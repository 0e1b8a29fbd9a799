#pragma once
// The main menu: when the play view appears it closes the shop carousel (without the
// carousel's own event), slides the shop button away, and two seconds of game time
// later stops the carousel and destroys it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class LevelController;
class UIMoveTween;

class MainMenuPanel : public ef::Behaviour {
    EF_COMPONENT(MainMenuPanel, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<MainMenuPanel>& t) {
        t.Field("_scrollRectSelector", &MainMenuPanel::_scrollRectSelector)
            .Field("_shopButtonTween", &MainMenuPanel::_shopButtonTween)
            .Method("StopScrollRect", &MainMenuPanel::StopScrollRect);
    }

    void Start() override;
    void OnDestroy() override;
    void OnGameViewShown();
    /// Stops the carousel's routine and destroys its object.
    void StopScrollRect();

private:
    /// The shop carousel: a component implementing IScrollRectSelector (may be unset).
    ef::Ref<ef::Component> _scrollRectSelector;
    ef::Ref<UIMoveTween> _shopButtonTween;
    ef::Ref<LevelController> _level;
};

}  // namespace game
