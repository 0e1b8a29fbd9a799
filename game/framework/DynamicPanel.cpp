/*
 * Awake publishes this object's transform through a file-level reference; a later panel's Awake
 * replaces it.
 */
#include "game/framework/DynamicPanel.h"

namespace game {

EF_REGISTER_COMPONENT(DynamicPanel)

namespace {
ef::Ref<ef::Transform> g_panelNode;
}

ef::Transform* DynamicPanel::Node() { return g_panelNode.Get(); }

void DynamicPanel::Awake() { g_panelNode = GetTransform(); }

}  // namespace game
