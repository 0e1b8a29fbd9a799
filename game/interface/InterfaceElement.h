#pragma once
// Base of the interface's components: it wires the element to the level events of the
// scene's LevelController from its first frame to its destruction, through virtual
// handlers that are empty here, so a subclass overrides only the ones it needs.
//
// A subclass that overrides Start runs InterfaceElement::Start first (it fetches the
// animator and subscribes); one that overrides OnDestroy runs the base one too.
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class LevelController;

class InterfaceElement : public ef::Behaviour {
    EF_COMPONENT(InterfaceElement, ef::Behaviour)
public:
    /// At creation; empty.
    void Awake() override {}
    /// Before the first frame: fetches the animator of its own object and subscribes
    /// the five level handlers (start, failure, win, finish, game view, in that order)
    /// to the LevelController that is Instance now. Without one it stays unwired.
    void Start() override;
    /// Removes the five handlers.
    void OnDestroy() override;

    /// The play view appeared (the first tap in the menu).
    virtual void OnGameViewShown() {}
    virtual void OnLevelStart() {}
    virtual void OnLevelFeild() {}
    virtual void OnLevelWin() {}
    /// The level ended (won or lost); raised before the win or failure.
    virtual void OnLevelFinish() {}

protected:
    ef::Animator* GetAnimator() const { return _animator.Get(); }

private:
    ef::Ref<ef::Animator> _animator;
    ef::Ref<LevelController> _level;
};

}  // namespace game
