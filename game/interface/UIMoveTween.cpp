/*
 * Show and Hide share one flag, _isShown, and replay one of two sequences that Prepare builds a
 * single time. Start, Show and Hide all go through Prepare, so whichever runs first captures the
 * placed position before either slide moves the element. The flag flips when the call is made, not
 * when the slide ends.
 */
#include "game/interface/UIMoveTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/octopus/AdaptiveScreen.h"

namespace game {

EF_REGISTER_COMPONENT(UIMoveTween)

namespace {

/// A slide prepared for replay: scale and position together, on real time, paused. It
/// belongs to `owner`, so killing the tweens on the node leaves it ready for reuse.
ef::Sequence PreparedSlide(const ef::Object* owner, ef::Transform* t, ef::Vector3 scale, ef::Vector3 position,
                           float seconds) {
    ef::Sequence s = ef::Tweens::NewSequence();
    s.Append(ef::Tweens::Scale(t, scale, seconds)).Join(ef::Tweens::Move(t, position, seconds));
    // Without SetAutoKill(false) a finished slide would be discarded, and Restart would have
    // nothing to replay.
    s.SetUpdate(true).SetAutoKill(false).SetTarget(owner);
    s.Pause();
    return s;
}

}  // namespace

float UIMoveTween::CanvasScaleFactor(const ef::Component* element) {
    if (AdaptiveScreen* screen = AdaptiveScreen::Instance())
        if (ef::Canvas* canvas = screen->GetCanvas()) return canvas->ScaleFactor();
    if (auto* rect = element->GetComponent<ef::RectTransform>())
        if (ef::Canvas* canvas = rect->GetCanvas()) return canvas->ScaleFactor();
    return 1.0f;
}

void UIMoveTween::Start() { Prepare(); }

void UIMoveTween::Prepare() {
    if (_prepared) return;
    _prepared = true;
    ef::Transform* t = GetTransform();
    _defaultPosition = t->GetPosition();
    // The bias is in canvas units and positions are in screen pixels, so it is scaled first: a
    // bias of 200 at a factor of 1.5 moves the hidden position 300 pixels.
    _startPosition = _defaultPosition + _startBias * CanvasScaleFactor(this);
    _showAniamationTween = PreparedSlide(this, t, _showScale, _defaultPosition, duration);
    _hideAniamationTween = PreparedSlide(this, t, _hideScale, _startPosition, duration);
    _hideAniamationTween.OnComplete([this] {
        // A Show made during the hide slide has already set _isShown, so a reopened element is not
        // switched off here.
        if (_deactivateOnHide && !_isShown) GetGameObject()->SetActive(false);
    });
    if (_atStartPosition) {
        t->SetPosition(_startPosition);
        t->SetLocalScale(_hideScale);
        _isShown = false;
    }
    if (_deactivateOnHide) GetGameObject()->SetActive(false);
}

void UIMoveTween::Show() {
    Prepare();
    if (_isShown) return;
    _isShown = true;
    GetGameObject()->SetActive(true);
    _showAniamationTween.Restart();
}

void UIMoveTween::Hide() {
    Prepare();
    if (!_isShown) return;
    _isShown = false;
    _hideAniamationTween.Restart();
}

void UIMoveTween::OnDestroy() {
    ef::Tweens::Kill(GetTransform());
    // The sequences are targeted at this component, not its transform, so the kill above passes
    // them by. The hide callback captures this and must not outlive it.
    _showAniamationTween.Kill();
    _hideAniamationTween.Kill();
}

}  // namespace game
