#pragma once
// The trigger volume over a security camera's cone: a collider entering it makes the
// camera look (VideocameraFieldOfView::TargetDetected), one leaving it makes the camera
// lose the octopus. Only colliders on `_targetLayers` count (by default the octopus's
// collector, the one collider at its head), so walls, guards and the tentacle's body
// segments streaming through the volume never start or end a sighting.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/Layers.h"

namespace game {

class VideocameraFieldOfView;

class TargetCollisionDetecter : public ef::Behaviour {
    EF_COMPONENT(TargetCollisionDetecter, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<TargetCollisionDetecter>& t);

    static constexpr int CollectorLayer = Layers::Collector;

    void Start() override;
    void OnTriggerEnter(ef::Collider& other) override;
    void OnTriggerExit(ef::Collider& other) override;

    ef::Ref<VideocameraFieldOfView> _fov;
    int _targetLayers = 1 << CollectorLayer;

private:
    bool Counts(const ef::Collider& other) const;
    bool _reportedNoFov = false;
};

}  // namespace game
