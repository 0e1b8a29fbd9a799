#pragma once
// Marks one point of a tentacle cross-section by its scene node. The colour and size
// only draw it in level tools.
#include "engine/core/Behaviour.h"

namespace game {

class FormPoint : public ef::Behaviour {
    EF_COMPONENT(FormPoint, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<FormPoint>& t);
    ef::Vector3 WorldPosition() const;

private:
    ef::Color _color{1, 0, 0, 1};
    float _size = 0.05f;
};

}  // namespace game
