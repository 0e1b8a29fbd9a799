/*
 * Start moves the element to the target's position and builds an endless Yoyo sequence toward the
 * placed one; Play sets it going when it was left paused. Both positions are local, so the swing
 * meets the target only if the two nodes share a parent space.
 */
#include "game/interface/PingPongMoveTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"

namespace game {

EF_REGISTER_COMPONENT(PingPongMoveTween)

void PingPongMoveTween::Start() {
    ef::Transform* target = _targetPoint.Get();
    if (!target) {
        ef::Log::Error("PingPongMoveTween on " + GetGameObject()->GetName() + ": no _targetPoint; it stays still");
        return;
    }
    ef::Transform* t = GetTransform();
    const ef::Vector3 placed = t->GetLocalPosition();
    t->SetLocalPosition(target->GetLocalPosition());
    _pingPoingAnimation = ef::Tweens::NewSequence();
    // One leg takes half the duration: 1 s gives 0.5 s out and 0.5 s back.
    _pingPoingAnimation.Append(ef::Tweens::LocalMove(t, placed, _duration * 0.5f));
    _pingPoingAnimation.SetLoops(-1, ef::LoopType::Yoyo).SetAutoKill(false).SetTarget(this);
    if (!_playOnStart) _pingPoingAnimation.Pause();
}

void PingPongMoveTween::Play() { _pingPoingAnimation.Play(); }

void PingPongMoveTween::OnDestroy() { _pingPoingAnimation.Kill(); }

}  // namespace game
