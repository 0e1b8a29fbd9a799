#pragma once
// A pooled world effect: its particles restart each time the pool hands it out, and it
// goes back by itself `_returnToPoolTime` seconds of game time later (never, with 0 or
// less, until something calls BackToPool).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/framework/IPoolElement.h"

namespace ef {
class ParticleSystem;
}

namespace game {

class SimpleEffect : public ef::Behaviour, public IPoolElement {
    EF_COMPONENT(SimpleEffect, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<SimpleEffect>& t);

    /// Parks the effect at the origin under the TrashCollector node, shows it and plays
    /// its particles from their beginning; the caller places it afterwards.
    void Rebind() override;
    /// Hides it under the TrashCollector node and hands it back to its pool.
    void BackToPool() override;
    /// Remembers the pool and finds the particles: its own, else its first child's.
    void SetPool(IPool* pool) override;

    bool InPool() const { return _inPool; }
    ef::ParticleSystem* Particles() const { return _particleSystem.Get(); }

    float _returnToPoolTime = 1;  ///< seconds out of the pool; 0 or less: until told

protected:
    virtual ef::Routine CorReturnToPool();
    IPool* Pool() const { return _pool; }
    void SetInPool(bool inPool) { _inPool = inPool; }

private:
    ef::Ref<ef::ParticleSystem> _particleSystem;
    IPool* _pool = nullptr;
    bool _inPool = true;
};

}  // namespace game
