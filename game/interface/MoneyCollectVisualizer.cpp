/*
 * Each money event is compared with `_pastValue`, which is updated on every path, so a gain is
 * measured from the previous event and not from the last label. A gain that passes the checks
 * takes a MoneyAdded from the pool and starts the pause between labels. The finish only schedules
 * the unsubscribing.
 */
#include "game/interface/MoneyCollectVisualizer.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/framework/Pool.h"
#include "game/framework/PoolManager.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/interface/MoneyAdded.h"

namespace game {

EF_REGISTER_COMPONENT(MoneyCollectVisualizer)

void MoneyCollectVisualizer::Start() {
    try {
        _moneyAddedPool = PoolManager::GetPool(PoolType::MoneyAdded);
    } catch (const std::exception& e) {
        // The failure is not fatal: the pool stays null, and OnMoneyCountChanged goes on tracking
        // the money without labels.
        ef::Log::Error("MoneyCollectVisualizer on " + GetGameObject()->GetName() + ": " + e.what() +
                       "; no gain labels are shown");
    }
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!progress) return;
    // Taken before subscribing; otherwise a wallet that already holds 30 would make the first coin
    // look like a gain of 31.
    _pastValue = progress->MoneyCount();
    progress->MoneyCountChanged().Subscribe({this, &MoneyCollectVisualizer::OnMoneyCountChanged});
    _followsMoney = true;
    _level = LevelController::Instance();
    if (LevelController* level = _level.Get())
        level->LevelFinish().Subscribe({this, &MoneyCollectVisualizer::OnLevelFinish});
}

void MoneyCollectVisualizer::OnMoneyCountChanged(int value) {
    const double now = ef::Time::TimeSinceStart();
    // Gains during the pause between labels are absorbed, never added to the next one.
    if (value < _pastValue || now < _timeNextShow) {
        _pastValue = value;
        return;
    }
    const int gain = value - _pastValue;
    _pastValue = value;
    // With the limit at 50, a gain of 50 is shown and one of 51 is not. Leaving here does not
    // start the pause, so a small gain right after can still show.
    if (gain > kLargestShownGain || !_moneyAddedPool) return;
    auto* label = dynamic_cast<MoneyAdded*>(_moneyAddedPool->GetElement());
    if (!label) return;
    label->Set(GetTransform(), gain);
    _timeNextShow = now + _minShowDelay;
}

void MoneyCollectVisualizer::OnLevelFinish() { Invoke("UnsubscribeMoneyChanged", 1.0f); }

void MoneyCollectVisualizer::UnsubscribeMoneyChanged() {
    // Both the delayed call and OnDestroy come here; the flag makes the second one do nothing.
    if (!_followsMoney) return;
    _followsMoney = false;
    if (ProgressObserver* progress = ProgressObserver::Instance())
        progress->MoneyCountChanged().Unsubscribe({this, &MoneyCollectVisualizer::OnMoneyCountChanged});
}

void MoneyCollectVisualizer::OnDestroy() {
    UnsubscribeMoneyChanged();
    if (LevelController* level = _level.Get())
        level->LevelFinish().Unsubscribe({this, &MoneyCollectVisualizer::OnLevelFinish});
}

}  // namespace game
