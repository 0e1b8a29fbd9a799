#pragma once
// The reverse button: a tap pulls the tentacle back by the movement's once-length, a
// hold pulls it back continuously, and the release ends the pull-back. While the
// tentacle is at its length budget a highlight plays on the button; the tutorial hand
// (ShowTutorial / HideTutorial) points at it until the player first backs out.
#include "engine/core/Ref.h"
#include "game/interface/DraggableButon.h"

namespace ef {
class GameObject;
}

namespace game {

class LenthController;

class DraggableMoveBackButton : public DraggableButon {
    EF_COMPONENT(DraggableMoveBackButton, DraggableButon)
public:
    static void Reflect(ef::TypeBuilder<DraggableMoveBackButton>& t);
    static DraggableMoveBackButton* Instance();

    void ShowTutorial();
    void HideTutorial();
    bool LimitShown() const;
    bool TutorialShown() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    ef::Ref<ef::GameObject> _limitAnimation;
    ef::Ref<ef::GameObject> _tutorialAnimation;

private:
    void OnMaxLenthReached();
    void OnMaxLenthReset();

    ef::Ref<LenthController> _lenth;
};

}  // namespace game
