#pragma once
// The level's sound effects: plays the clip of every SoundCue raised by gameplay code
// (grabs, throws, slaps, shots, buttons, ...) and of the moments that have their own
// events: the win, a hit on the octopus, a guard struck down, money paid. One per level
// scene (the level rig); it synthesises the clips as it is created. Sounds follow the
// settings' Sound switch; where no audio device is open the mixer simply goes unheard.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/SoundCue.h"

namespace game {

class LevelController;
class Player;
class ProgressObserver;

class GameSoundPlayer : public ef::Behaviour {
    EF_COMPONENT(GameSoundPlayer, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<GameSoundPlayer>&) {}

    using CueCounts = std::array<int, static_cast<size_t>(SoundCue::Count)>;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Plays `cue` unless the player switched sound off.
    void Play(SoundCue cue);
    /// Cues played since the run began, per cue (for the state dump).
    static const CueCounts& Played();

private:
    void OnLevelWin() { Play(SoundCue::Win); }
    void OnDamageRecieved(int) { Play(SoundCue::PlayerHit); }
    /// Once per guard struck down (the roster's own death event comes twice for some).
    void OnGuardDown() { Play(SoundCue::GuardDown); }
    /// Money going up is a payment; spending it is heard as the shop's button.
    void OnMoneyCountChanged(int money);

    ef::Ref<LevelController> _level;
    ef::Ref<Player> _player;
    ProgressObserver* _progress = nullptr;
    int _money = 0;
};

}  // namespace game
