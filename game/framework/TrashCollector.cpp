/*
 * Keeps the collector that woke last and its transform in two file-level references, set together
 * in Awake and read by the static getters.
 */
#include "game/framework/TrashCollector.h"

namespace game {

EF_REGISTER_COMPONENT(TrashCollector)

namespace {
ef::Ref<TrashCollector> g_trashCollector;
ef::Ref<ef::Transform> g_trashNode;
}  // namespace

TrashCollector* TrashCollector::Instance() { return g_trashCollector.Get(); }
ef::Transform* TrashCollector::Node() { return g_trashNode.Get(); }

void TrashCollector::Awake() {
    g_trashCollector = this;
    g_trashNode = GetTransform();
}

}  // namespace game
