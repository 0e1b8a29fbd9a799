/*
 * Awake records the live panel and its rectangle in two file-wide references, which the static
 * getters then hand to callers such as Arrow::Init.
 */
#include "game/interface/ArrowsPanel.h"

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

EF_REGISTER_COMPONENT(ArrowsPanel)

namespace {
ef::Ref<ArrowsPanel> g_arrowsPanel;
ef::Ref<ef::RectTransform> g_panel;
}  // namespace

ArrowsPanel* ArrowsPanel::Instance() { return g_arrowsPanel.Get(); }
ef::RectTransform* ArrowsPanel::Panel() { return g_panel.Get(); }

void ArrowsPanel::Awake() {
    g_arrowsPanel = this;
    g_panel = GetComponent<ef::RectTransform>();
}

void ArrowsPanel::OnDestroy() {
    // A panel that is no longer the recorded one leaves both references to its successor.
    if (g_arrowsPanel.Get() == this) {
        g_arrowsPanel = nullptr;
        g_panel = nullptr;
    }
}

}  // namespace game
