#include "game/framework/DynamicPanel.h"

namespace game {

EF_REGISTER_COMPONENT(DynamicPanel)

namespace {
ef::Ref<ef::Transform> g_node;
}

ef::Transform* DynamicPanel::Node() { return g_node.Get(); }

void DynamicPanel::Awake() { g_node = GetTransform(); }

}  // namespace game
