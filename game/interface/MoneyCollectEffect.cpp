/*
 * Listening is nested: LevelStarted adds the subscriptions to money and to the finish, and the
 * finish removes both, so money that changes outside play starts no sparkle. Each change plays the
 * particles and starts a StopLater routine in CoroutineSupprot with this component as its owner.
 * OnDestroy drops the subscriptions and the routine.
 */
#include "game/interface/MoneyCollectEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/CoroutineSupprot.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/ProgressObserver.h"

namespace game {

EF_REGISTER_COMPONENT(MoneyCollectEffect)

void MoneyCollectEffect::Awake() {
    _particle = GetComponent<ef::ParticleSystem>();
    if (ef::ParticleSystem* p = _particle.Get()) p->Stop();
}

void MoneyCollectEffect::Start() {
    _level = LevelController::Instance();
    if (LevelController* level = _level.Get())
        level->LevelStarted().Subscribe({this, &MoneyCollectEffect::OnLevelStarted});
}

void MoneyCollectEffect::OnLevelStarted() {
    if (ProgressObserver* progress = ProgressObserver::Instance())
        progress->MoneyCountChanged().Subscribe({this, &MoneyCollectEffect::OnMoneyCountChanged});
    if (LevelController* level = _level.Get())
        level->LevelFinish().Subscribe({this, &MoneyCollectEffect::OnLevelFinish});
}

// OnDestroy calls this even after a finished level or when none has started, so Unsubscribe has to
// accept a listener that is not subscribed.
void MoneyCollectEffect::UnsubscribePlay() {
    if (ProgressObserver* progress = ProgressObserver::Instance())
        progress->MoneyCountChanged().Unsubscribe({this, &MoneyCollectEffect::OnMoneyCountChanged});
    if (LevelController* level = _level.Get())
        level->LevelFinish().Unsubscribe({this, &MoneyCollectEffect::OnLevelFinish});
}

// A StopLater already running is left alone, so the sparkle still ends at its usual time.
void MoneyCollectEffect::OnLevelFinish() { UnsubscribePlay(); }

void MoneyCollectEffect::OnMoneyCountChanged(int) {
    if (ef::ParticleSystem* p = _particle.Get()) p->Play();
    // The timer belongs to this component so that a new change can take over from the last: with
    // 0.6 s, changes at 0 and 0.4 s end the sparkle at 1.0 s, not 0.6 s.
    CoroutineSupprot::StartSupportCoroutine(this, StopLater());
}

ef::Routine MoneyCollectEffect::StopLater() {
    co_await ef::WaitForSeconds(_playDuration);
    if (ef::ParticleSystem* p = _particle.Get()) p->Stop();
}

bool MoneyCollectEffect::IsPlaying() const {
    const ef::ParticleSystem* p = _particle.Get();
    return p && p->IsPlaying();
}

void MoneyCollectEffect::OnDestroy() {
    UnsubscribePlay();
    if (LevelController* level = _level.Get())
        level->LevelStarted().Unsubscribe({this, &MoneyCollectEffect::OnLevelStarted});
    CoroutineSupprot::StopSupprotCoroutine(this);
}

}  // namespace game
