#pragma once
// A piece of the play view (the pause button, for one): it waits off screen in the
// menu, slides in with its UIMoveTween when the play view appears and slides away when
// the level finishes.
#include "engine/core/Ref.h"
#include "game/interface/InterfaceElement.h"

namespace game {

class UIMoveTween;

class PlayViewElement : public InterfaceElement {
    EF_COMPONENT(PlayViewElement, InterfaceElement)
public:
    void Start() override;
    void OnGameViewShown() override;
    void OnLevelFinish() override;

private:
    ef::Ref<UIMoveTween> _moveTween;
};

}  // namespace game
