#pragma once
// A plain follow camera for the tentacle head: keeps a fixed offset from the head,
// easing toward it each physics step. Levels use it until they have the game camera
// with room limits and views; it answers the movement's camera calls the same way.
#include "engine/core/Behaviour.h"
#include "game/octopus/IFollowCamera.h"

namespace game {

class HeadFollowCamera : public ef::Behaviour, public IFollowCamera {
    EF_COMPONENT(HeadFollowCamera, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<HeadFollowCamera>& t);

    void SetFollow(ef::Transform* target, bool follow) override;
    void UpdateClampEmmidiete() override;
    void FixedUpdate() override;

    ef::Vector3 _offset{0, 9, -5};  ///< from the head, world axes
    /// The point the camera aims at, from the head, world axes: ahead of the head puts the
    /// head low on the screen with the way in front of it in view.
    ef::Vector3 _lookAhead{0};
    float _smoothTime = 0.25f;      ///< seconds to close most of the gap
    ef::Ref<ef::Transform> _target;
    bool _follow = true;

private:
    ef::Vector3 _velocity{0};
};

}  // namespace game
