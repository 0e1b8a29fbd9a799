#pragma once
// Tweens of render objects: a material's colour and alpha, a camera's field of view.
// A material is shared, not an engine object: the tween holds it weakly and stops once
// the last renderer lets go of it; Tween::Kill(material.get()) ends its tweens.
#include <memory>

#include "engine/math/Types.h"
#include "engine/tween/Tween.h"

namespace ef {

class Camera;
class Material;

namespace Tweens {

Tween Color(const std::shared_ptr<Material>& material, const ef::Color& color, float duration);
Tween Fade(const std::shared_ptr<Material>& material, float alpha, float duration);
/// Degrees of vertical field of view.
Tween FieldOfView(Camera* camera, float degrees, float duration);

}  // namespace Tweens
}  // namespace ef
