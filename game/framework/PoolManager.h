#pragma once
// The level's shared pools, handed out by kind. One per level scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/Pool.h"
#include "game/framework/PoolType.h"

namespace game {

class PoolManager : public ef::Behaviour {
    EF_COMPONENT(PoolManager, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<PoolManager>& t) {
        t.Field("_pistolProjectile", &PoolManager::_pistolProjectile)
            .Field("_shotgunProjectile", &PoolManager::_shotgunProjectile)
            .Field("_moneyAdded", &PoolManager::_moneyAdded);
    }

    /// Set at creation; null while the scene has none.
    static PoolManager* Instance();
    /// The pool of that kind (null if the scene left it unset). Throws
    /// std::runtime_error("No pool by pool type") for any other value, and a
    /// std::runtime_error naming the problem when the scene has no PoolManager.
    static Pool* GetPool(PoolType type);

    void Awake() override;
    /// For scenes built in code; files set the fields.
    void SetPool(PoolType type, Pool* pool);

private:
    ef::Ref<Pool>* Slot(PoolType type);

    ef::Ref<Pool> _pistolProjectile;
    ef::Ref<Pool> _shotgunProjectile;
    ef::Ref<Pool> _moneyAdded;
};

}  // namespace game
