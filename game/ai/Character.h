#pragma once
// Something the octopus fights that can die: guards and the prison. Dying and having the
// damage applied are two moments: a guard dies when it is grabbed or struck, and its
// damage is applied (the kill counted) when the impact that counts as the kill happens.
#include "engine/core/Behaviour.h"
#include "game/framework/Handlers.h"
#include "game/framework/IDamagable.h"

namespace game {

class Character : public ef::Behaviour, public IDamagable {
    EF_COMPONENT(Character, ef::Behaviour)
public:
    /// Raised with this character when it dies; once per character.
    CharacterHandler::Access& Die() { return _die; }
    /// Raised once per character whose damage is applied: a kill to count. The kill-streak
    /// counter subscribes; one event for every character of the scene.
    static SimpleHandler::Access& KillCounted();

    bool IsAlive() const { return _isAlive; }
    bool DamageIsAplayed() const { return _damageIsAplayed; }

    void GetDamage(int damage) override = 0;
    /// The attack number is not used: a character dies of any hit.
    void GetDamage(int damage, int damageQueue) override { GetDamage(damage); }

    /// The first call counts the kill (KillCounted); later calls count nothing.
    virtual void ApplyDamage();

protected:
    /// Marks the character dead and raises Die. Death is final: a second call does
    /// nothing, so no death is announced or counted twice.
    virtual void CallDie();
    void SetDamageIsAplayed() { _damageIsAplayed = true; }

private:
    CharacterHandler _die;
    bool _isAlive = true;
    bool _damageIsAplayed = false;
};

}  // namespace game
