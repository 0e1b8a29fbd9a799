/*
 * Eases the camera's node toward the target plus a fixed world offset on physics steps. Only the
 * snap sets the rotation, so SetFollow and the easing leave the aim as it was.
 */
#include "game/octopus/HeadFollowCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

EF_REGISTER_COMPONENT(HeadFollowCamera)

void HeadFollowCamera::Reflect(ef::TypeBuilder<HeadFollowCamera>& t) {
    t.Field("_offset", &HeadFollowCamera::_offset)
        .Field("_lookAhead", &HeadFollowCamera::_lookAhead)
        .Field("_smoothTime", &HeadFollowCamera::_smoothTime)
        .Field("_target", &HeadFollowCamera::_target)
        .Field("_follow", &HeadFollowCamera::_follow);
}

void HeadFollowCamera::SetFollow(ef::Transform* target, bool follow) {
    _target = ef::Ref<ef::Transform>(target);
    _follow = follow;
}

void HeadFollowCamera::UpdateClampEmmidiete() {
    if (!_target) return;
    GetTransform()->SetPosition(_target->GetPosition() + _offset);
    // Both points are measured from the head, so its position cancels out: offset (0, 9, -5) with
    // look-ahead 0 aims along (0, -9, 5).
    GetTransform()->SetRotation(ef::Math::LookRotation(_lookAhead - _offset));
    // Speed left from earlier easing would carry the camera off the snapped position.
    _velocity = ef::Vector3(0);
}

void HeadFollowCamera::FixedUpdate() {
    if (!_follow || !_target) return;
    ef::Vector3 goal = _target->GetPosition() + _offset;
    ef::Vector3 p = ef::Math::SmoothDamp(GetTransform()->GetPosition(), goal, _velocity, _smoothTime, ef::Time::DeltaTime());
    GetTransform()->SetPosition(p);
}

}  // namespace game
