/*
 * Writes a component's layer rules into the PhysicsWorld on Awake and lifts them on OnDestroy.
 * Check validates a rule completely before the world is touched, so a bad one is logged and
 * skipped while the others still apply.
 */
#include "engine/physics/LayerCollisionSettings.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace ef {

EF_REGISTER_COMPONENT(LayerCollisionSettings)

namespace {
bool IsLayer(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

bool LayerCollisionSettings::Check(const LayerCollisionRule& rule, size_t index, uint32_t& meets) const {
    const std::string where = "LayerCollisionSettings on '" + GetGameObject()->GetName() + "': _rules[" +
                              std::to_string(index) + "]";
    if (!IsLayer(rule.layer)) {
        Log::Error(where + ".layer is " + std::to_string(rule.layer) + ", not a layer 0..31; the rule is skipped");
        return false;
    }
    meets = 0;
    // An empty list leaves the mask 0, so the layer meets nothing; [30] gives 1u << 30.
    for (int layer : rule.meets) {
        if (!IsLayer(layer)) {
            Log::Error(where + ".meets holds " + std::to_string(layer) + ", not a layer 0..31; the rule is skipped");
            return false;
        }
        meets |= 1u << layer;
    }
    return true;
}

void LayerCollisionSettings::Awake() {
    PhysicsWorld& world = PhysicsWorld::Get();
    for (size_t i = 0; i < _rules.size(); ++i) {
        uint32_t meets = 0;
        if (!Check(_rules[i], i, meets)) continue;
        world.SetLayerCollisionMask(_rules[i].layer, meets);
        _applied.push_back(_rules[i].layer);
    }
}

void LayerCollisionSettings::OnDestroy() {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) return;
    // Resets to meeting all layers, as earlier masks are not remembered. Skipped rules never reach
    // `_applied`, so they cause no reset.
    for (int layer : _applied) world->SetLayerCollisionMask(layer, ~0u);
    _applied.clear();
}

}  // namespace ef
