/*
 * A money change arrives through the progress record's event, and OnMoneyCountChanged replaces the
 * running tween with one from the number on display to the new total. Each tween update writes the
 * text and copies the running value to PastMoneyCount; completion restores the colour and saves.
 * Start seeds the counter from PastMoneyCount and calls the same handler, so a difference left
 * from before is counted out at once.
 */
#include "game/interface/Wallet.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/interface/UIMoveTween.h"

namespace game {

EF_REGISTER_COMPONENT(Wallet)

namespace {

ef::Ref<Wallet>& WalletRef() {
    static ef::Ref<Wallet> instance;
    return instance;
}

constexpr int kDevelopmentStep = 100;

}  // namespace

Wallet* Wallet::Instance() { return WalletRef().Get(); }

void Wallet::Awake() {
    // The latest wallet to wake becomes the one Instance returns.
    WalletRef() = this;
    _moveTween = GetComponent<UIMoveTween>();
}

void Wallet::Start() {
    ProgressObserver* progress = ProgressObserver::Instance();
    ef::Text* text = _amount.Get();
    if (!text) ef::Log::Error("Wallet on " + GetGameObject()->GetName() + ": no _amount text; the counter shows nothing");
    if (!progress) {
        ef::Log::Error("Wallet on " + GetGameObject()->GetName() + ": no progress record; the counter stays still");
        // Leaving before the subscription keeps _followsMoney false, so the unsubscribe in
        // OnDestroy has nothing to undo.
        return;
    }
    if (text) _defaultColor = text->GetColor();
    // PastMoneyCount may hold a fraction when an earlier count was cut short: 137.6 starts this
    // counter at 137.
    _currentMoney = std::trunc(progress->PastMoneyCount);
    if (text) text->SetText(std::to_string(static_cast<int>(_currentMoney)));
    progress->MoneyCountChanged().Subscribe({this, &Wallet::OnMoneyCountChanged});
    _followsMoney = true;
    OnMoneyCountChanged(progress->MoneyCount());
    _level = LevelController::Instance();
    if (LevelController* level = _level.Get()) {
        level->LevelStarted().Subscribe({this, &Wallet::OnLevelStarted});
        level->LevelFinish().Subscribe({this, &Wallet::OnLevelFinish});
    }
}

void Wallet::Update() {
    if (ef::Input::GetKeyDown("KeypadPlus")) AddMoney(kDevelopmentStep);
    if (ef::Input::GetKeyDown("KeypadMinus")) AddMoney(-kDevelopmentStep);
}

void Wallet::AddMoney(int amount) {
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!progress) return;
    progress->AddCurrency(CurrencyType::Money, amount);
    ProgressObserver::Save();
}

void Wallet::UpdateValue() {
    if (ProgressObserver* progress = ProgressObserver::Instance()) OnMoneyCountChanged(progress->MoneyCount());
}

void Wallet::TintTo(const ef::Color& color) {
    if (ef::Text* text = _amount.Get()) ef::Tweens::Color(text, color, _changeColorDuration).SetEase(ef::Ease::Linear);
}

void Wallet::OnMoneyCountChanged(int value) {
    const float target = static_cast<float>(value);
    if (_currentMoney != target) {
        // A colour fade left from the previous count would otherwise run against the new tint on
        // the same text.
        if (ef::Text* text = _amount.Get()) ef::Tweens::Kill(text);
        // Going from 250 to 300 takes the increase colour, from 300 to 250 the decrease colour.
        // With equal amounts the tint is skipped, but the tween below still runs and ends in a
        // save.
        TintTo(_currentMoney < target ? _increaseColor : _decreaseColor);
    }
    // Killing without completing leaves _currentMoney where the count had got to. A count from 0
    // to 100 interrupted at 40 by a new total of 150 goes on from 40 to 150, again over the full
    // _fillDuration.
    _moveAmountTween.Kill(false);
    _moveAmountTween = ef::Tweens::To([this] { return _currentMoney; }, [this](float v) { _currentMoney = v; }, target,
                                      _fillDuration)
                           .SetEase(ef::Ease::Linear)
                           .SetTarget(this)
                           .OnUpdate([this] { ShowAmount(); })
                           .OnComplete([this] { OnCountEnded(); });
}

void Wallet::ShowAmount() {
    if (ef::Text* text = _amount.Get()) text->SetText(std::to_string(static_cast<int>(std::trunc(_currentMoney))));
    if (ProgressObserver* progress = ProgressObserver::Instance()) progress->PastMoneyCount = _currentMoney;
}

void Wallet::OnCountEnded() {
    TintTo(_defaultColor);
    ProgressObserver::Save();
}

void Wallet::OnLevelStarted() {
    if (_hideOnStartLevel)
        if (UIMoveTween* tween = _moveTween.Get()) tween->Hide();
}

void Wallet::OnLevelFinish() {
    // The delayed call goes by name, so the string has to match the one registered in Reflect.
    Invoke("UnsibscribeMonyChanged", 1.5f);
    if (_hideOnFinish)
        if (UIMoveTween* tween = _moveTween.Get()) tween->Hide();
}

void Wallet::UnsibscribeMonyChanged() {
    // Reached from both the delayed call and OnDestroy; the flag lets only the first of them
    // unsubscribe.
    if (!_followsMoney) return;
    _followsMoney = false;
    if (ProgressObserver* progress = ProgressObserver::Instance())
        progress->MoneyCountChanged().Unsubscribe({this, &Wallet::OnMoneyCountChanged});
}

void Wallet::OnDestroy() {
    UnsibscribeMonyChanged();
    if (LevelController* level = _level.Get()) {
        level->LevelStarted().Unsubscribe({this, &Wallet::OnLevelStarted});
        level->LevelFinish().Unsubscribe({this, &Wallet::OnLevelFinish});
    }
    // The tween's callbacks capture this, so it has to end with the component; no jump to the
    // final amount is wanted here.
    _moveAmountTween.Kill(false);
}

}  // namespace game
