/*
 * Holds the registered panel as a component reference; Instance casts it across to the interface
 * and gives null if that fails.
 */
#include "game/game_controller/IDarkPanel.h"

namespace game {

namespace {
ef::Ref<ef::Component>& IDarkPanelRef() {
    static ef::Ref<ef::Component> instance;
    return instance;
}
}  // namespace

IDarkPanel* IDarkPanel::Instance() { return dynamic_cast<IDarkPanel*>(IDarkPanelRef().Get()); }

void IDarkPanel::Register(ef::Component* panel) { IDarkPanelRef() = ef::Ref<ef::Component>(panel); }

}  // namespace game
