#pragma once
// A button that tells a tap from a hold: a release within 0.15 s of the press fires
// ClickActions once; a press held longer fires DragActions on every update from then
// on (each frame, or each physics step); either way ClickUpActions fire 0.05 s after the
// release, wherever on screen the finger lifts. The button sinks by `_pressDeapth` world
// units while pressed and can show `_pressSprite` meanwhile.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "game/interface/ActionList.h"

namespace ef {
class Image;
struct Sprite;
}  // namespace ef

namespace game {

class DraggableButon : public ef::Behaviour, public ef::IPointerDownHandler, public ef::IPointerUpHandler {
    EF_COMPONENT(DraggableButon, ef::Behaviour)
public:
    /// When the drag actions fire while held.
    enum DragUpdate { Normal = 0, Fixed = 2 };

    static void Reflect(ef::TypeBuilder<DraggableButon>& t);

    ActionList ClickActions;    ///< a quick tap
    ActionList DragActions;     ///< every update while held, from 0.15 s on
    ActionList ClickUpActions;  ///< 0.05 s after the release

    void Start() override;
    void Update() override;
    void OnPointerDown(ef::PointerEventData& eventData) override;
    void OnPointerUp(ef::PointerEventData& eventData) override;

    bool IsDragged() const { return _isDragged; }

    int _dragUpdate = Normal;
    std::string _pressSprite;  ///< atlas name; empty: the sprite stays
    float _pressDeapth = 4;    ///< world units

private:
    ef::Routine Press();
    static ef::Routine ClickUpLater(ef::Ref<DraggableButon> button);
    void Fire(const ActionList& actions, const char* which);

    ef::Ref<ef::Image> _image;
    const ef::Sprite* _unPressSprite = nullptr;
    bool _isDragged = false;
    bool _isWaitingDrag = false;
    ef::RoutineHandle _press;
};

}  // namespace game
