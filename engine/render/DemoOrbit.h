#pragma once
// Moves its object round a vertical axis, so the demo scene's trail has something to
// follow. Degrees per second, scaled time.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace ef {

class DemoOrbit final : public Component {
    EF_COMPONENT(DemoOrbit, Component)
public:
    static void Reflect(TypeBuilder<DemoOrbit>& t) {
        t.Field("_center", &DemoOrbit::_center).Field("_radius", &DemoOrbit::_radius).Field("_speed", &DemoOrbit::_speed);
    }
    void Set(const Vector3& center, float radius, float degreesPerSecond, float startDegrees = 0);
    void Update() override;

private:
    void Place();
    Vector3 _center{0};
    float _radius = 1;
    float _speed = 90;  ///< degrees per second
    float _angle = 0;   ///< degrees, yaw convention (0 = +Z, 90 = +X)
};

}  // namespace ef
