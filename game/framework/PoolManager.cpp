/*
 * Resolves a PoolType to one of the manager's pool references. Static callers reach the manager
 * through a file-level reference that Awake sets, so GetPool throws until then, and a later Awake
 * replaces the earlier manager.
 */
#include "game/framework/PoolManager.h"

#include <stdexcept>

namespace game {

EF_REGISTER_COMPONENT(PoolManager)

namespace {
ef::Ref<PoolManager> g_poolManager;
}

PoolManager* PoolManager::Instance() { return g_poolManager.Get(); }

void PoolManager::Awake() { g_poolManager = this; }

// Returns the reference's address, so that GetPool reads and SetPool writes through the same
// switch.
ef::Ref<Pool>* PoolManager::Slot(PoolType type) {
    switch (type) {
        case PoolType::PistolProjectile: return &_pistolProjectile;
        case PoolType::ShotgunProjectile: return &_shotgunProjectile;
        case PoolType::MoneyAdded: return &_moneyAdded;
    }
    throw std::runtime_error("No pool by pool type");
}

Pool* PoolManager::GetPool(PoolType type) {
    PoolManager* self = g_poolManager.Get();
    if (!self) throw std::runtime_error("No PoolManager in the scene to take a pool from");
    return self->Slot(type)->Get();
}

void PoolManager::SetPool(PoolType type, Pool* pool) { *Slot(type) = pool; }

}  // namespace game
