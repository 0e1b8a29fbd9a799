#pragma once
// Swings an element for ever between a target node's local position and its own placed
// one, a full back-and-forth every `_duration` seconds of game time (a pointing hand,
// a bobbing arrow). It waits for Play unless it plays on start.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace game {

class PingPongMoveTween : public ef::Behaviour {
    EF_COMPONENT(PingPongMoveTween, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<PingPongMoveTween>& t) {
        t.Field("_targetPoint", &PingPongMoveTween::_targetPoint)
            .Field("_duration", &PingPongMoveTween::_duration)
            .Field("_playOnStart", &PingPongMoveTween::_playOnStart)
            .Method("Play", &PingPongMoveTween::Play);
    }

    void Start() override;
    void OnDestroy() override;
    void Play();

private:
    ef::Ref<ef::Transform> _targetPoint;
    float _duration = 1;  ///< seconds of a full back-and-forth
    bool _playOnStart = true;
    ef::Sequence _pingPoingAnimation;
};

}  // namespace game
