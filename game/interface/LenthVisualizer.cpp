/*
 * Draws the tentacle's length as a fill and its current budget as a slider, a line and a marker,
 * all measured against the level's maximum. A start-up coroutine waits for the length controller,
 * derives the scale factors and then becomes the fill loop, while budget changes arrive as events
 * and start tweens. The factors must be set before either runs, since both divide by
 * `_lenthPercent`. Skin changes only swap the gauge's picture.
 */
#include "game/interface/LenthVisualizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/game_controller/LevelController.h"
#include "game/interface/Shop.h"
#include "game/interface/SkinPictures.h"
#include "game/interface/UIMoveTween.h"
#include "game/octopus/LenthController.h"

namespace game {

EF_REGISTER_COMPONENT(LenthVisualizer)

namespace {
LenthVisualizer* g_lenthVisualizer = nullptr;
// Below this the line's formula would send it to infinity.
constexpr float MinCurveValue = 0.05f;
}  // namespace

void LenthVisualizer::Reflect(ef::TypeBuilder<LenthVisualizer>& t) {
    t.Field("_end", &LenthVisualizer::_end)
        .Field("_start", &LenthVisualizer::_start)
        .Field("_maxLenthSlider", &LenthVisualizer::_maxLenthSlider)
        .Field("_line", &LenthVisualizer::_line)
        .Field("_max", &LenthVisualizer::_max)
        .Field("_moveTween", &LenthVisualizer::_moveTween)
        .Field("_collectedPoint", &LenthVisualizer::_collectedPoint)
        .Field("_maxEndPosition", &LenthVisualizer::_maxEndPosition)
        .Field("_curve", &LenthVisualizer::_curve)
        .Field("_minCurve", &LenthVisualizer::_minCurve);
}

LenthVisualizer* LenthVisualizer::Instance() { return g_lenthVisualizer; }

// The placed positions are recorded before any tween moves the nodes, because later moves are
// computed from them.
void LenthVisualizer::Awake() {
    g_lenthVisualizer = this;
    _image = GetComponent<ef::Image>();
    if (_max) _maxStartPosition = _max->GetLocalPosition();
    if (_line) _lineDefaultPosition = _line->GetLocalPosition();
    // The line's distance from `_minCurve` as placed, used as the distance for a curve value of 1.
    // With `_minCurve` 100 and the line at x 40 it is 60.
    _lineValue = std::fabs(_minCurve - _lineDefaultPosition.x);
}

void LenthVisualizer::EarlyStart() {
    _shop = Shop::Instance();
    if (_shop) _shop->SkinChanged().Subscribe({this, &LenthVisualizer::OnSkinChanged});
}

void LenthVisualizer::OnDestroy() {
    if (_lenth) _lenth->MaxLenthChanged().Unsubscribe({this, &LenthVisualizer::OnMaxLenthChanged});
    if (_level) {
        _level->LevelStarted().Unsubscribe({this, &LenthVisualizer::OnLevelStarted});
        _level->LevelFinish().Unsubscribe({this, &LenthVisualizer::OnLevelFinish});
    }
    if (_shop) _shop->SkinChanged().Unsubscribe({this, &LenthVisualizer::OnSkinChanged});
    if (g_lenthVisualizer == this) g_lenthVisualizer = nullptr;
}

void LenthVisualizer::OnSkinChanged(const SkinData& skinData) {
    ef::Image* image = _image.Get();
    if (!image) return;
    // A skin without a picture leaves the current one in place.
    if (const ef::Sprite* picture = SkinPictures::Get(skinData.LenthSprite)) image->SetSprite(picture);
}

void LenthVisualizer::Start() { StartCoroutine(StartUp()); }

ef::Routine LenthVisualizer::StartUp() {
    _level = LevelController::Instance();
    if (_level) {
        _level->LevelStarted().Subscribe({this, &LenthVisualizer::OnLevelStarted});
        _level->LevelFinish().Subscribe({this, &LenthVisualizer::OnLevelFinish});
    }
    // The length controller works out the level's maximum before the first frame.
    co_await ef::WaitForEndOfFrame();
    _lenth = LenthController::Instance();
    if (!_lenth) {
        ef::Log::Error("LenthVisualizer on " + GetGameObject()->GetName() + ": the level has no LenthController; the gauge stays empty");
        co_return;
    }
    if (_lenth->MaxLenth() <= 0) {
        ef::Log::Error("LenthVisualizer on " + GetGameObject()->GetName() +
                       ": the level's maximum length is not positive; the gauge stays empty");
        co_return;
    }
    // One hundredth of the maximum: a level maximum of 50 gives 0.5.
    _lenthPercent = _lenth->MaxLenth() / 100;
    // The same hundredth on screen: markers at heights 200 and 600 give 4 per percent.
    if (_start && _end) _uiLenthPercent = (_end->GetPosition().y - _start->GetPosition().y) / 100;
    // Applies the budget already in force, which no later event would announce.
    OnMaxLenthChanged();
    _lenth->MaxLenthChanged().Subscribe({this, &LenthVisualizer::OnMaxLenthChanged});
    co_await FillRoutine();
}

ef::Routine LenthVisualizer::FillRoutine() {
    while (true) {
        if (ef::Image* image = _image.Get(); image && _lenth) {
            // Held within the current budget, so the fill never aims past the slider.
            float used = std::clamp(_lenth->CurrentLenth(), 0.0f, _lenth->CurrentMaxLenth());
            // With 0.5 per percent, a used length of 10 gives 10 / 0.5 / 100 = 0.2 of the gauge.
            float target = used / _lenthPercent / 100;
            // Closes a part of the remaining gap each time, about 8% at 60 frames a second, so the
            // fill eases towards the target and trails sudden changes.
            image->SetFillAmount(ef::Math::Lerp(image->FillAmount(), target, ef::Time::DeltaTime() * 5));
        }
        // The loop has no other exit or pause: without these waits it would never hand control
        // back. Together they space the updates one frame apart.
        co_await ef::WaitForEndOfFrame();
        co_await ef::NextFrame();
    }
}

// The eased amount on screen, which can lag behind the real length; 0 without an image.
float LenthVisualizer::Fill() const { return _image ? _image->FillAmount() : 0.0f; }

// Places the budget's parts from t, its share of the maximum: a budget of 30 out of 50 gives 0.6.
// The slider follows t directly, the line follows the curve's value for it.
void LenthVisualizer::OnMaxLenthChanged() {
    if (!_lenth || _lenthPercent <= 0) return;
    float t = _lenth->CurrentMaxLenth() / _lenthPercent / 100;
    // Only the curve's input is clamped. The floor matters because the line's offset is divided by
    // this value: a distance of 60 can grow to 60 / 0.05 = 1200 at most.
    float a = std::max(ef::Easing::Evaluate(_curve, std::clamp(t, 0.0f, 1.0f)), MinCurveValue);
    if (_maxLenthSlider && _start) {
        ef::Vector3 s = _start->GetPosition();
        // With the start marker at 200 and 4 per percent, a share of 0.6 puts the slider at 200 +
        // 0.6 * 4 * 100 = 440.
        ef::Tweens::Move(_maxLenthSlider.Get(), {s.x, s.y + t * _uiLenthPercent * 100, s.z}, 0.2f);
    }
    // At the full budget there is nothing left to mark off, so the line shrinks away and the
    // marker goes to its end position.
    if (_lenth->CurrentMaxLenth() >= _lenth->MaxLenth()) {
        if (_line) ef::Tweens::Scale(_line.Get(), 0.0f, 0.5f);
        if (_max) ef::Tweens::LocalMove(_max.Get(), _maxEndPosition, 0.5f);
    } else {
        // A smaller curve value pushes the line further from `_minCurve`: with 100 and a distance
        // of 60, a value of 1 gives x 40 and 0.5 gives 100 - 120 = -20.
        if (_line)
            ef::Tweens::LocalMove(_line.Get(), {_minCurve - _lineValue / a, _lineDefaultPosition.y, _lineDefaultPosition.z},
                                  0.5f);
        if (_max) ef::Tweens::LocalMove(_max.Get(), _maxStartPosition, 0.5f);
    }
}

void LenthVisualizer::OnLevelStarted() {
    if (_moveTween) _moveTween->Show();
}

void LenthVisualizer::OnLevelFinish() {
    if (_moveTween) _moveTween->Hide();
}

}  // namespace game
