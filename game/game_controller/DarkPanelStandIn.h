#pragma once
// A placeholder for the interface's dark panel, for level scenes made before the
// interface exists: it has the show duration and counts its fades but draws nothing.
// Replace it in the scenes with the interface's DarkPanel and delete it.
#include "engine/core/Behaviour.h"
#include "game/game_controller/IDarkPanel.h"

namespace game {

class DarkPanelStandIn : public ef::Behaviour, public IDarkPanel {
    EF_COMPONENT(DarkPanelStandIn, ef::Behaviour)
public:
    void Awake() override { IDarkPanel::Register(this); }
    void Show() override { ++_shown; }
    float ShowDuration() const override { return _showDuration; }

    void SetShowDuration(float seconds) { _showDuration = seconds; }
    int ShownCount() const { return _shown; }

    static void Reflect(ef::TypeBuilder<DarkPanelStandIn>& t) { t.Field("_showDuration", &DarkPanelStandIn::_showDuration); }

private:
    float _showDuration = 0.5f;  ///< seconds of real time
    int _shown = 0;
};

}  // namespace game
