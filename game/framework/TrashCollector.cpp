#include "game/framework/TrashCollector.h"

namespace game {

EF_REGISTER_COMPONENT(TrashCollector)

namespace {
ef::Ref<TrashCollector> g_instance;
ef::Ref<ef::Transform> g_node;
}  // namespace

TrashCollector* TrashCollector::Instance() { return g_instance.Get(); }
ef::Transform* TrashCollector::Node() { return g_node.Get(); }

void TrashCollector::Awake() {
    g_instance = this;
    g_node = GetTransform();
}

}  // namespace game
