/*
 * Sorts a press into a tap or a hold with a coroutine and runs the matching action lists.
 * OnPointerDown sets `_isDragged` and starts Press, which waits out the tap window with
 * `_isWaitingDrag` set; OnPointerUp inside that window stops the routine and fires the tap itself.
 * Update, not OnPointerUp, ends the press: it polls for the release, restores the look, clears
 * `_isDragged` and schedules ClickUpActions.
 */
#include "game/interface/DraggableButon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/framework/CoroutineSupprot.h"

namespace game {

EF_REGISTER_COMPONENT(DraggableButon)

namespace {
constexpr float TapSeconds = 0.15f;
constexpr float ClickUpDelay = 0.05f;
}  // namespace

void DraggableButon::Reflect(ef::TypeBuilder<DraggableButon>& t) {
    t.Field("ClickActions", &DraggableButon::ClickActions)
        .Field("DragActions", &DraggableButon::DragActions)
        .Field("ClickUpActions", &DraggableButon::ClickUpActions)
        .Field("_dragUpdate", &DraggableButon::_dragUpdate)
        .Field("_pressSprite", &DraggableButon::_pressSprite)
        .Field("_pressDeapth", &DraggableButon::_pressDeapth);
}

void DraggableButon::Start() {
    _image = GetComponent<ef::Image>();
    // Taken once, so each release puts this sprite back, whatever the image showed before the
    // press.
    if (_image) _unPressSprite = _image->GetSprite();
}

void DraggableButon::Fire(const ActionList& actions, const char* which) {
    actions.Invoke(std::string(which) + " of " + GetGameObject()->GetName());
}

void DraggableButon::OnPointerDown(ef::PointerEventData&) {
    if (_isDragged) return;  // a second finger on a held button changes nothing
    _isDragged = true;
    GetTransform()->Translate({0, -_pressDeapth, 0}, true);
    if (!_pressSprite.empty() && _image) _image->SetSprite(ef::SpriteAtlas::Get(_pressSprite));
    _press = StartCoroutine(Press());
}

ef::Routine DraggableButon::Press() {
    _isWaitingDrag = true;
    co_await ef::WaitForSeconds(TapSeconds);
    _isWaitingDrag = false;
    // The release came within the window but only Update saw it, as OnPointerUp would have stopped
    // this routine; the tap fires here instead, at 0.15 s.
    if (!_isDragged) {
        Fire(ClickActions, "ClickActions");
        co_return;
    }
    // `_dragUpdate` is a plain int filled from scene data, so a value outside the enum, such as 1,
    // can arrive; the hold then fires nothing.
    if (_dragUpdate != Normal && _dragUpdate != Fixed) {
        ef::Log::Error("Drag Handler must be only Normal or Fixed");
        co_return;
    }
    // The flag is tested before the wait, so one more firing can follow the release.
    while (_isDragged) {
        if (_dragUpdate == Fixed) co_await ef::WaitForFixedUpdate();
        else co_await ef::NextFrame();
        Fire(DragActions, "DragActions");
    }
}

void DraggableButon::OnPointerUp(ef::PointerEventData&) {
    if (!_isWaitingDrag) return;
    if (_press) StopCoroutine(_press);
    _press = {};
    Fire(ClickActions, "ClickActions");
    _isWaitingDrag = false;
}

void DraggableButon::Update() {
    // Polled rather than taken from an event, so a release away from the button ends the press
    // too.
    if (!_isDragged || !ef::Input::GetPointerUp(0)) return;
    GetTransform()->Translate({0, _pressDeapth, 0}, true);
    if (_image) _image->SetSprite(_unPressSprite);
    _isDragged = false;
    // On the shared host, so the release is reported even if the button goes inactive.
    CoroutineSupprot::StartSupportCoroutine(this, ClickUpLater(ef::Ref<DraggableButon>(this)));
}

// Static and given a Ref, because the button may be destroyed during the wait.
ef::Routine DraggableButon::ClickUpLater(ef::Ref<DraggableButon> button) {
    co_await ef::WaitForSeconds(ClickUpDelay);
    if (DraggableButon* b = button.Get()) b->Fire(b->ClickUpActions, "ClickUpActions");
}

}  // namespace game
