/*
 * Fades a black image out after the scene starts and back in on request. Awake makes the panel
 * current and starts the delayed Hide; Start applies the covered time scale, and Hide sets it back
 * to 1. Both fades act on the same image and first kill its running tween, so the latest call
 * wins.
 */
#include "game/interface/DarkPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/TimeController.h"

namespace game {

EF_REGISTER_COMPONENT(DarkPanel)

namespace {

ef::Ref<DarkPanel>& DarkPanelRef() {
    static ef::Ref<DarkPanel> instance;
    return instance;
}

constexpr ef::Color kOpaque{0, 0, 0, 1};
constexpr ef::Color kClear{0, 0, 0, 0};

void SetTimeScale(float scale) {
    if (TimeController* time = TimeController::Instance()) time->SetTime(scale);
}

}  // namespace

DarkPanel* DarkPanel::Instance() { return DarkPanelRef().Get(); }

void DarkPanel::Awake() {
    DarkPanelRef() = this;
    IDarkPanel::Register(this);
    _image = GetComponent<ef::Image>();
    if (ef::Image* image = _image.Get()) {
        image->SetEnabled(true);
        image->SetColor(kOpaque);
    }
    StartCoroutine(HideAfterDelay());
}

void DarkPanel::Start() { SetTimeScale(_timeScale); }

ef::Routine DarkPanel::HideAfterDelay() {
    // Waits in real time: with `_timeScale` at 0 a wait in game time would not end, and Hide is
    // what restores the scale.
    co_await ef::WaitForSecondsRealtime(_delay);
    Hide();
}

void DarkPanel::ReleasePointer() {
    if (ef::Component* raycaster = _graphicRaycaster.Get()) ef::Object::Destroy(raycaster);
    _graphicRaycaster.Reset();
    if (ef::Image* image = _image.Get()) image->SetRaycastTarget(false);
}

void DarkPanel::Hide() {
    ReleasePointer();
    if (ef::Image* image = _image.Get()) {
        image->SetEnabled(true);
        ef::Tweens::Kill(image);
        // The callback holds a Ref and checks it, since the image may be gone when the fade ends.
        ef::Ref<ef::Image> ref(image);
        ef::Tweens::Color(image, kClear, _hideDuration).SetUpdate(true).OnComplete([ref] {
            if (ef::Image* i = ref.Get()) i->SetEnabled(false);
        });
    }
    SetTimeScale(1.0f);
}

void DarkPanel::Show() {
    ef::Image* image = _image.Get();
    if (!image) return;
    // A finished Hide leaves the image disabled, so it must be enabled before it can fade in.
    image->SetEnabled(true);
    // A fade-out left running would pull the colour back to clear and then disable the image.
    ef::Tweens::Kill(image);
    ef::Tweens::Color(image, kOpaque, _showDuration).SetUpdate(true);
}

bool DarkPanel::IsCovering() const {
    const ef::Image* image = _image.Get();
    return image && image->IsEnabled() && image->GetColor().a > 0;
}

}  // namespace game
