/*
 * Show and Hide return early when the state already matches; otherwise Pop replaces the running
 * sequence with a new one. The shown flag flips when a pop starts, so it tells the requested
 * state, not a finished animation.
 */
#include "game/interface/BounceTweenNew.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"

namespace game {

EF_REGISTER_COMPONENT(BounceTweenNew)

void BounceTweenNew::Awake() {
    // The scene's own scale is kept and counts as shown, so a first Show does nothing.
    if (!_hideOnAwake) {
        _isShown = true;
        return;
    }
    GetTransform()->SetLocalScale(_hiddenScale);
    _isShown = false;
    if (_deactivateOnHide) GetGameObject()->SetActive(false);
}

void BounceTweenNew::Pop(ef::Vector3 endScale, ef::Ease ease, bool deactivateAtEnd) {
    ef::Transform* t = GetTransform();
    if (_inProcess) ef::Tweens::Kill(t);
    _sequence.Kill();
    _inProcess = true;
    _sequence = ef::Tweens::NewSequence();
    // The settle is taken out of the total: with the defaults 1 and 0.25, the swell lasts 0.75 s
    // and the settle 0.25 s.
    _sequence.Append(ef::Tweens::Scale(t, _shownScale * _bounceStrength, _showDuration - _bounceDuration))
        .Append(ef::Tweens::Scale(t, endScale, _bounceDuration));
    _sequence.SetRelative().SetEase(ease).SetTarget(t).OnComplete([this, deactivateAtEnd] {
        _inProcess = false;
        _sequence.Kill();
        if (deactivateAtEnd) GetGameObject()->SetActive(false);
    });
}

void BounceTweenNew::Show() {
    if (_isShown) return;
    if (_deactivateOnHide) GetGameObject()->SetActive(true);
    Pop(_shownScale, _showEase, false);
    _isShown = true;
}

void BounceTweenNew::Hide() {
    if (!_isShown) return;
    Pop(_hiddenScale, _hideEase, _deactivateOnHide);
    _isShown = false;
}

void BounceTweenNew::OnDestroy() { _sequence.Kill(); }

}  // namespace game
