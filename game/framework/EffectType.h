#pragma once
// The world effects the game effects manager hands out, one pool each. Values are
// stored in scene files.
namespace game {

enum class EffectType {
    Hit = 0,
    ShothunShootEffect = 1,
    PistolShootEffect = 2,
    HitToPlayer = 3,
};

}  // namespace game
