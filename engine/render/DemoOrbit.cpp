/*
 * Advances an angle by scaled frame time and places the object on a level circle around the
 * centre. Set places it too, so it is on the circle before the first Update.
 */
#include "engine/render/DemoOrbit.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace ef {

EF_REGISTER_COMPONENT(DemoOrbit)

void DemoOrbit::Set(const Vector3& center, float radius, float degreesPerSecond, float startDegrees) {
    _center = center;
    _radius = radius;
    _speed = degreesPerSecond;
    _angle = startDegrees;
    Place();
}

void DemoOrbit::Update() {
    _angle += _speed * Time::DeltaTime();
    Place();
}

void DemoOrbit::Place() {
    const float a = glm::radians(_angle);
    GetTransform()->SetPosition(_center + Vector3(std::sin(a), 0, std::cos(a)) * _radius);
}

}  // namespace ef
