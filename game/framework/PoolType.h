#pragma once
// The level's shared pools held by PoolManager. Values are stored in scene files.
namespace game {

enum class PoolType {
    PistolProjectile = 0,
    ShotgunProjectile = 1,
    MoneyAdded = 2,
};

}  // namespace game
