/*
 * Blends two colours channel by channel with one shared factor: red 0.2 toward 0.6 at speed 0.5
 * gives 0.4.
 */
#include "game/framework/MaterialChanger.h"

#include "engine/math/MathUtil.h"

namespace game::MaterialChanger {

ef::Color Lerp(const ef::Color& origin, const ef::Color& target, float speed) {
    return {ef::Math::Lerp(origin.r, target.r, speed), ef::Math::Lerp(origin.g, target.g, speed),
            ef::Math::Lerp(origin.b, target.b, speed), ef::Math::Lerp(origin.a, target.a, speed)};
}

}  // namespace game::MaterialChanger
