#pragma once
// Random points drawn from the engine's seeded generator, so a headless run with the
// same seed gives the same alarms and the same dropped weapons.
#include "engine/math/Types.h"

namespace game::RandomPoint {

/// Uniform inside the unit sphere (by rejection).
ef::Vector3 InsideUnitSphere();
/// A uniform direction: a point inside the unit sphere, normalised.
ef::Vector3 OnUnitSphere();

}  // namespace game::RandomPoint
