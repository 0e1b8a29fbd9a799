/*
 * Awake builds one three-step sequence and leaves it paused unless it is to play at once; Show
 * restarts that same object and Hide runs it backward. Hide does not deactivate the element itself
 * but leaves a request that the rewind callback consumes.
 */
#include "game/interface/BounceTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"

namespace game {

EF_REGISTER_COMPONENT(BounceTween)

void BounceTween::Awake() {
    ef::Transform* t = GetTransform();
    _bouncAnimationShow = ef::Tweens::NewSequence();
    _bouncAnimationShow.Append(ef::Tweens::Scale(t, 0.0f, kSnapDuration))
        .Append(ef::Tweens::Scale(t, _bounceScale, _bounceDuration))
        .Append(ef::Tweens::Scale(t, _targetScale, _endScaleDuration));
    // With auto-kill on, the first finished play would discard the sequence that later calls
    // replay.
    _bouncAnimationShow.SetEase(_ease).SetAutoKill(false).SetTarget(this);
    _bouncAnimationShow.OnRewind([this] {
        if (!_deactivateWhenRewound) return;
        _deactivateWhenRewound = false;
        GetGameObject()->SetActive(false);
    });
    _bouncAnimationShow.Pause();
    if (_hideOnAwake) t->SetLocalScale(ef::Vector3(0));
    if (_playOnAwake) _bouncAnimationShow.Play();
}

void BounceTween::Start() {
    if (_deactivateOnHide) GetGameObject()->SetActive(false);
}

void BounceTween::Show() {
    // Drops the request of an interrupted Hide, so a rewind cannot deactivate the element now
    // being shown.
    _deactivateWhenRewound = false;
    GetGameObject()->SetActive(true);
    _bouncAnimationShow.Restart();
}

void BounceTween::Hide() {
    _deactivateWhenRewound = _deactivateOnHide;
    _bouncAnimationShow.PlayBackwards();
}

void BounceTween::OnDestroy() { _bouncAnimationShow.Kill(); }

}  // namespace game
