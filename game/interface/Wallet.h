#pragma once
// The money counter. It counts linearly (in game time) from the amount it shows to the
// record's amount whenever money changes, tinted `_increaseColor` while counting up and
// `_decreaseColor` while counting down, then turns back to its own colour and saves.
// The record's PastMoneyCount always holds the number shown, so the next scene's
// counter starts from what the player last saw. Keypad plus and minus add and remove
// 100 money where a keyboard exists (development keys).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

class LevelController;
class ProgressObserver;
class UIMoveTween;

class Wallet : public ef::Behaviour {
    EF_COMPONENT(Wallet, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<Wallet>& t) {
        t.Field("_amount", &Wallet::_amount)
            .Field("_fillDuration", &Wallet::_fillDuration)
            .Field("_increaseColor", &Wallet::_increaseColor)
            .Field("_decreaseColor", &Wallet::_decreaseColor)
            .Field("_changeColorDuration", &Wallet::_changeColorDuration)
            .Field("_hideOnStartLevel", &Wallet::_hideOnStartLevel)
            .Field("_hideOnFinish", &Wallet::_hideOnFinish)
            .Method("UnsibscribeMonyChanged", &Wallet::UnsibscribeMonyChanged)
            .Method("UpdateValue", &Wallet::UpdateValue);
    }

    static Wallet* Instance();

    void Awake() override;
    /// Shows the last shown amount and starts counting to the record's.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Counts to the record's current amount (the finish screen's first coin).
    void UpdateValue();
    void OnMoneyCountChanged(int value);
    void OnLevelStarted();
    /// Follows money 1.5 s more, then stops; slides away when set to.
    void OnLevelFinish();
    void UnsibscribeMonyChanged();

    /// The number being shown.
    int ShownAmount() const { return static_cast<int>(_currentMoney); }
    bool IsCounting() const { return _moveAmountTween.IsActive(); }

private:
    void ShowAmount();
    void TintTo(const ef::Color& color);
    void OnCountEnded();
    void AddMoney(int amount);

    ef::Ref<ef::Text> _amount;
    float _fillDuration = 0.6f;         ///< seconds of game time per count
    ef::Color _increaseColor{0.45f, 1.0f, 0.45f, 1};
    ef::Color _decreaseColor{1.0f, 0.4f, 0.35f, 1};
    float _changeColorDuration = 0.15f;  ///< seconds
    bool _hideOnStartLevel = false;
    bool _hideOnFinish = false;

    ef::Ref<UIMoveTween> _moveTween;
    ef::Tween _moveAmountTween;
    ef::Color _defaultColor{1, 1, 1, 1};
    float _currentMoney = 0;
    ef::Ref<LevelController> _level;
    bool _followsMoney = false;
};

}  // namespace game
