/*
 * Switches the three alert symbols so that exactly the one matching the given level is active;
 * symbols that are not set are skipped.
 */
#include "game/ai/AIStatesDisplay.h"

namespace game {

EF_REGISTER_COMPONENT(AIStatesDisplay)

namespace {
void Show(const ef::Ref<ef::GameObject>& symbol, bool shown) {
    if (ef::GameObject* go = symbol.Get()) go->SetActive(shown);
}
}  // namespace

void AIStatesDisplay::DisplayAppropriateState(FOVMaterial state) {
    // Without this check an unknown value would match none of the comparisons and hide all three.
    if (state != FOVMaterial::Calm && state != FOVMaterial::Attention && state != FOVMaterial::Alarm) return;
    Show(_idle, state == FOVMaterial::Calm);
    Show(_attention, state == FOVMaterial::Attention);
    Show(_alarm, state == FOVMaterial::Alarm);
}

}  // namespace game
