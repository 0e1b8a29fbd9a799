#pragma once
// The black overlay over the whole screen around scene loads: opaque when the scene
// starts (the game's time scale held at `_timeScale` meanwhile), fading out after
// `_delay` seconds of real time, and fading in again when the level flow is about to
// load a scene. Its fades run in real time, so a paused game does not hold them up.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/game_controller/IDarkPanel.h"

namespace game {

class DarkPanel : public ef::Behaviour, public IDarkPanel {
    EF_COMPONENT(DarkPanel, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<DarkPanel>& t) {
        t.Field("_showDuration", &DarkPanel::_showDuration)
            .Field("_hideDuration", &DarkPanel::_hideDuration)
            .Field("_delay", &DarkPanel::_delay)
            .Field("_timeScale", &DarkPanel::_timeScale)
            .Field("_graphicRaycaster", &DarkPanel::_graphicRaycaster)
            .Method("Show", &DarkPanel::Show)
            .Method("Hide", &DarkPanel::Hide);
    }

    static DarkPanel* Instance();

    /// Becomes Instance (and the level flow's dark panel), turns opaque black and starts
    /// the wait before the first fade-out.
    void Awake() override;
    /// Holds the game at `_timeScale` while covered.
    void Start() override;

    /// Fades to opaque black over `_showDuration` seconds of real time.
    void Show() override;
    float ShowDuration() const override { return _showDuration; }
    /// Stops catching the pointer for good, fades to transparent over `_hideDuration`
    /// seconds of real time (the image is disabled at the end) and puts the time scale
    /// back to 1 at once.
    void Hide();

    bool IsCovering() const;

private:
    ef::Routine HideAfterDelay();
    /// Stops the image catching the pointer: the bound raycaster component is destroyed,
    /// and the image itself stops being a pointer target.
    void ReleasePointer();

    float _showDuration = 0.5f;  ///< seconds of real time
    float _hideDuration = 0.5f;  ///< seconds of real time
    float _delay = 0.3f;         ///< seconds of real time before the first fade-out
    float _timeScale = 1.0f;     ///< game time scale while the panel covers the level
    ef::Ref<ef::Component> _graphicRaycaster;
    ef::Ref<ef::Image> _image;
};

}  // namespace game
