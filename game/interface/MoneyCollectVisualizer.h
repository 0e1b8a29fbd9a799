#pragma once
// Spawns a pop-up gain label for each small gain of money during play: at most one per
// `_minShowDelay` seconds of game time; gains in between, spending, and gains above 50
// (level rewards) show none. It follows money until 1 s after the level finishes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class IPool;
class LevelController;

class MoneyCollectVisualizer : public ef::Behaviour {
    EF_COMPONENT(MoneyCollectVisualizer, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<MoneyCollectVisualizer>& t) {
        t.Field("_minShowDelay", &MoneyCollectVisualizer::_minShowDelay)
            .Method("UnsubscribeMoneyChanged", &MoneyCollectVisualizer::UnsubscribeMoneyChanged);
    }

    void Start() override;
    void OnDestroy() override;
    void OnMoneyCountChanged(int value);
    void OnLevelFinish();
    void UnsubscribeMoneyChanged();

    static constexpr int kLargestShownGain = 50;

private:
    float _minShowDelay = 0.3f;  ///< seconds of game time between two labels
    double _timeNextShow = 0;    ///< game time
    int _pastValue = 0;
    IPool* _moneyAddedPool = nullptr;
    ef::Ref<LevelController> _level;
    bool _followsMoney = false;
};

}  // namespace game
