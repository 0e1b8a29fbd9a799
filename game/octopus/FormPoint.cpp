/*
 * Exposes a point's colour and size to scene data and reads its world position from the node on
 * request.
 */
#include "game/octopus/FormPoint.h"

#include "engine/core/Transform.h"

namespace game {

EF_REGISTER_COMPONENT(FormPoint)

void FormPoint::Reflect(ef::TypeBuilder<FormPoint>& t) { t.Field("_color", &FormPoint::_color).Field("_size", &FormPoint::_size); }

ef::Vector3 FormPoint::WorldPosition() const { return GetTransform()->GetPosition(); }

}  // namespace game
