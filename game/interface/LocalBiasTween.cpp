/*
 * One sequence serves both directions: Prepare builds it paused, Show restarts it and Hide plays
 * it backwards. Whichever of Start, Show and Hide runs first does the preparing, so the element
 * can be shown before its Start.
 */
#include "game/interface/LocalBiasTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"
#include "game/interface/UIMoveTween.h"

namespace game {

EF_REGISTER_COMPONENT(LocalBiasTween)

void LocalBiasTween::Start() { Prepare(); }

void LocalBiasTween::Prepare() {
    if (_prepared) return;
    _prepared = true;
    ef::Transform* t = GetTransform();
    // Read before anything here moves the element, because the slide ends at this position. The
    // start adds the scaled bias to it: an X bias of 100 at a canvas factor of 2 shifts it by 200.
    _defaultPosition = t->GetLocalPosition();
    _startPosition = _defaultPosition + _startBias * UIMoveTween::CanvasScaleFactor(this);
    _aniamationTween = ef::Tweens::NewSequence();
    _aniamationTween.Append(ef::Tweens::Scale(t, _showScale, duration))
        .Join(ef::Tweens::LocalMove(t, _defaultPosition, duration));
    _aniamationTween.SetAutoKill(false).SetTarget(this);
    _aniamationTween.OnRewind([this] {
        if (_deactivateOnHide) GetGameObject()->SetActive(false);
    });
    _aniamationTween.Pause();
    if (_atStartPosition) t->SetLocalPosition(_startPosition);
    if (_deactivateOnHide) GetGameObject()->SetActive(false);
}

void LocalBiasTween::Show() {
    Prepare();
    _aniamationTween.Restart();
    // Activation comes last because Prepare, on its first run, may have just deactivated the
    // element.
    GetGameObject()->SetActive(true);
}

void LocalBiasTween::Hide() {
    Prepare();
    _aniamationTween.PlayBackwards();
}

void LocalBiasTween::OnDestroy() {
    ef::Tweens::Kill(GetTransform());
    _aniamationTween.Kill();
}

}  // namespace game
