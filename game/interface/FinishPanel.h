#pragma once
// The reward panel of a won level. At the win it takes the level's reward, saves, and
// moves the progress on to the next level; two seconds later it appears, counts the
// reward up from 0 and adds it to the money (the wallet, no longer following money by
// then, keeps its number until the claimed coins land).
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

class LevelController;

class FinishPanel : public ef::Behaviour {
    EF_COMPONENT(FinishPanel, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<FinishPanel>& t) {
        t.Field("_rewardText", &FinishPanel::_rewardText)
            .Field("_animator", &FinishPanel::_animator)
            .Method("ShowDeleyed", &FinishPanel::ShowDeleyed)
            .Method("DeactivateAnimator", &FinishPanel::DeactivateAnimator);
    }

    /// Hides the panel (scale 0) and waits for the win.
    void Start() override;
    void OnDestroy() override;
    void OnLevelWin();
    void ShowDeleyed();
    void DeactivateAnimator();

    int Reward() const { return _reward; }
    bool IsShown() const;

    static constexpr float kShowDelay = 2.0f;    ///< seconds of game time after the win
    static constexpr float kCountDuration = 1.0f;  ///< seconds of the reward count-up

private:
    /// The node that is scaled: the animator's, or the panel's own without one.
    ef::Transform* PanelNode() const;

    ef::Ref<ef::Text> _rewardText;
    ef::Ref<ef::Animator> _animator;
    ef::Tween _moveAmountTween;
    int _reward = 0;
    float _shownReward = 0;
    ef::Ref<LevelController> _level;
};

}  // namespace game
