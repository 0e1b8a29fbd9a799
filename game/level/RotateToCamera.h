#pragma once
// A billboard that turns its forward axis towards (or away from) the main camera, once
// at start or after every frame's updates, with optional limits on each world Euler
// angle (360: no limit).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

enum class RotateFrequencyMode { AtStart = 0, EachFrame = 1 };
enum class RotateDirectionMode { AtCamera = 0, FromCamera = 1 };

class RotateToCamera : public ef::Behaviour {
    EF_COMPONENT(RotateToCamera, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<RotateToCamera>& t);

    /// An angle in [0, 360) held within `limit` degrees either side of 0.
    static float ClampAngle(float angle, int limit);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    RotateFrequencyMode _frequencyMode = RotateFrequencyMode::EachFrame;
    RotateDirectionMode _directionMode = RotateDirectionMode::AtCamera;
    int _xClamp = 360, _yClamp = 360, _zClamp = 360;  ///< degrees
    ef::Ref<ef::Transform> _camera;

private:
    void Rotate();

    float _directionMult = 1;
};

}  // namespace game
