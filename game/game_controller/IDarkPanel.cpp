#include "game/game_controller/IDarkPanel.h"

namespace game {

namespace {
ef::Ref<ef::Component>& InstanceRef() {
    static ef::Ref<ef::Component> instance;
    return instance;
}
}  // namespace

IDarkPanel* IDarkPanel::Instance() { return dynamic_cast<IDarkPanel*>(InstanceRef().Get()); }

void IDarkPanel::Register(ef::Component* panel) { InstanceRef() = ef::Ref<ef::Component>(panel); }

}  // namespace game
