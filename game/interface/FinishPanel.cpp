/*
 * Splits the win into two steps joined by `_reward`: one handler looks the reward up and schedules
 * the other, which animates the number and pays the same integer. The panel's scale doubles as its
 * visibility state, set to 0 at the start, raised on showing and read back by the query, so all of
 * them go through the same node.
 */
#include "game/interface/FinishPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweening.h"
#include "game/game_controller/GameSettings.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/ProgressObserver.h"

namespace game {

EF_REGISTER_COMPONENT(FinishPanel)

ef::Transform* FinishPanel::PanelNode() const {
    if (ef::Animator* animator = _animator.Get()) return animator->GetTransform();
    return GetTransform();
}

void FinishPanel::Start() {
    _level = LevelController::Instance();
    if (LevelController* level = _level.Get()) level->LevelWin().Subscribe({this, &FinishPanel::OnLevelWin});
    PanelNode()->SetLocalScale(ef::Vector3(0));
}

void FinishPanel::OnDestroy() {
    if (LevelController* level = _level.Get()) level->LevelWin().Unsubscribe({this, &FinishPanel::OnLevelWin});
    // The count-up's lambdas capture `this`, so the tween must not outlive the component.
    _moveAmountTween.Kill();
}

void FinishPanel::OnLevelWin() {
    ProgressObserver* progress = ProgressObserver::Instance();
    GameSettingsScriptable* settings = GameSettings::Settings();
    if (!progress || !settings || !settings->FinishReward.Get()) {
        ef::Log::Error("FinishPanel on " + GetGameObject()->GetName() +
                       ": no progress record or no reward table in the game settings; no reward is paid");
        // Leaving here schedules nothing: the panel stays at scale 0 and LastLevel keeps its
        // value.
        return;
    }
    // Read before the increment below: winning level 4 pays the entry for 4, although LastLevel is
    // 5 when the panel appears.
    _reward = settings->FinishReward->GetReward(progress->LastLevel);
    ProgressObserver::Save();
    // Written by the next save: the wallet's, when the claimed coins have been counted.
    progress->LastLevel += 1;
    // The string has to match the name registered in Reflect, spelling included.
    Invoke("ShowDeleyed", kShowDelay);
}

void FinishPanel::ShowDeleyed() {
    ef::Transform* node = PanelNode();
    node->SetLocalScale(ef::Vector3(1));
    _shownReward = 0;
    _moveAmountTween.Kill();
    _moveAmountTween = ef::Tweens::To([this] { return _shownReward; },
                                      [this](float v) {
                                          // The float keeps the fraction between steps while the
                                          // label shows whole coins: 49.9 reads as 49, so the full
                                          // reward appears only when the tween reaches its end.
                                          _shownReward = v;
                                          if (ef::Text* text = _rewardText.Get())
                                              text->SetText(std::to_string(static_cast<int>(std::trunc(v))));
                                      },
                                      static_cast<float>(_reward), kCountDuration)
                           .SetEase(ef::Ease::Linear)
                           .SetTarget(this);
    if (ef::Animator* animator = _animator.Get()) {
        animator->SetEnabled(true);
        animator->SetTrigger("Show");
    } else {
        // Without an animator the panel pops in by itself.
        node->SetLocalScale(ef::Vector3(0.6f));
        ef::Tweens::Scale(node, 1.0f, 0.35f).SetEase(ef::Ease::OutBack);
    }
    // The whole reward is credited at once, whatever number the count-up is showing.
    if (ProgressObserver* progress = ProgressObserver::Instance()) progress->AddCurrency(CurrencyType::Money, _reward);
}

void FinishPanel::DeactivateAnimator() {
    if (ef::Animator* animator = _animator.Get()) animator->SetEnabled(false);
}

bool FinishPanel::IsShown() const { return PanelNode()->GetLocalScale().x > 0; }

}  // namespace game
