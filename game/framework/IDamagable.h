#pragma once
// Something that takes damage: guards and the prison (through Character) and the octopus
// (Player). It lives here, below every folder that deals or takes damage, so the
// octopus's damage triggers and the guards' projectiles can hurt each other without
// either folder seeing the other's classes.
namespace game {

class IDamagable {
public:
    virtual ~IDamagable() = default;
    /// Takes `damage` points of damage.
    virtual void GetDamage(int damage) = 0;
    /// Takes damage belonging to one attack numbered `damageQueue`; an implementer may use
    /// the number so that one attack (a shotgun blast of several pellets) counts once.
    virtual void GetDamage(int damage, int damageQueue) = 0;
};

}  // namespace game
