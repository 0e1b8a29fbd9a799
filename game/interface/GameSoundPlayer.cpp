/*
 * Turns gameplay events into cues that all pass through Play, the one place where the sound
 * setting is checked, the clip fetched and the cue counted. Events without an amount map straight
 * to a cue, while money needs the last known balance to tell a payment from a purchase. The counts
 * are shared by all instances, so they carry on from one level's player to the next.
 */
#include "game/interface/GameSoundPlayer.h"

#include "engine/audio/AudioMixer.h"
#include "game/ai/Character.h"
#include "game/framework/SoundCues.h"
#include "game/game_controller/CurrencyType.h"
#include "game/game_controller/GameSettings.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/interface/SoundBank.h"
#include "game/octopus/Player.h"

namespace game {

EF_REGISTER_COMPONENT(GameSoundPlayer)

namespace {
GameSoundPlayer::CueCounts& Counts() {
    static GameSoundPlayer::CueCounts counts{};
    return counts;
}
}  // namespace

const GameSoundPlayer::CueCounts& GameSoundPlayer::Played() { return Counts(); }

void GameSoundPlayer::Awake() {
    // The bank is prepared at the mixer's own sample rate, and before subscribing, so that the
    // first cue raised already finds its clip.
    SoundBank::Prepare(ef::AudioMixer::Shared().SampleRate());
    SoundCues::Raised().Subscribe({this, &GameSoundPlayer::Play});
}

// The publishers are scene singletons that store themselves at creation, so all exist
// by now; a level without one of them simply has no such sound.
void GameSoundPlayer::Start() {
    _level = LevelController::Instance();
    if (LevelController* level = _level.Get()) level->LevelWin().Subscribe({this, &GameSoundPlayer::OnLevelWin});
    _player = Player::Instance();
    if (Player* player = _player.Get()) player->DamageRecieved().Subscribe({this, &GameSoundPlayer::OnDamageRecieved});
    Character::KillCounted().Subscribe({this, &GameSoundPlayer::OnGuardDown});
    _progress = ProgressObserver::Instance();
    if (_progress) {
        // The starting balance is the baseline, so money already owned is not heard as a payment.
        // A record with no money entry counts as 0.
        _money = _progress->Currencies().ContainsKey(CurrencyType::Money) ? _progress->MoneyCount() : 0;
        _progress->MoneyCountChanged().Subscribe({this, &GameSoundPlayer::OnMoneyCountChanged});
    }
}

void GameSoundPlayer::OnDestroy() {
    SoundCues::Raised().Unsubscribe({this, &GameSoundPlayer::Play});
    if (LevelController* level = _level.Get()) level->LevelWin().Unsubscribe({this, &GameSoundPlayer::OnLevelWin});
    if (Player* player = _player.Get()) player->DamageRecieved().Unsubscribe({this, &GameSoundPlayer::OnDamageRecieved});
    Character::KillCounted().Unsubscribe({this, &GameSoundPlayer::OnGuardDown});
    // The record outlives levels, unless a new run replaced it meanwhile.
    if (_progress && _progress == ProgressObserver::Instance())
        _progress->MoneyCountChanged().Unsubscribe({this, &GameSoundPlayer::OnMoneyCountChanged});
}

// Compares with the previous balance and then always stores the new one: 100 to 150 plays the
// coin, 150 to 40 is silent, and 40 to 60 plays again because the baseline followed the spending
// down.
void GameSoundPlayer::OnMoneyCountChanged(int money) {
    if (money > _money) Play(SoundCue::Coin);
    _money = money;
}

void GameSoundPlayer::Play(SoundCue cue) {
    GameSettingsScriptable* settings = GameSettings::Settings();
    // Only an explicit switch-off mutes; with no settings object the sound plays.
    if (settings && !settings->Sound) return;
    auto clip = SoundBank::Clip(cue);
    if (!clip) return;
    // Counted after both checks, so muted cues and cues without a clip do not show up in Played.
    // The cue is the array index and must be below SoundCue::Count.
    ++Counts()[static_cast<size_t>(cue)];
    ef::AudioMixer::Shared().Play(std::move(clip), SoundBank::Gain(cue));
}

}  // namespace game
