#pragma once
// The length gauge beside the play view: its fill shows the tentacle's length against the
// level's absolute maximum, a slider marks the current budget, and when the budget
// reaches the maximum the line beside it shrinks away and the maximum marker moves to
// its end position. The fill wears the selected skin's gauge picture; flying tentacle
// pieces land at CollectedPoint. Hidden in the menu, shown during play, hidden at the
// finish.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "game/framework/CustomBehaviour.h"

namespace ef {
class Image;
class RectTransform;
class Transform;
}  // namespace ef

namespace game {

class LenthController;
class LevelController;
class Shop;
class UIMoveTween;
struct SkinData;

class LenthVisualizer : public CustomBehaviour {
    EF_COMPONENT(LenthVisualizer, CustomBehaviour)
public:
    static void Reflect(ef::TypeBuilder<LenthVisualizer>& t);
    static LenthVisualizer* Instance();

    ef::RectTransform* CollectedPoint() const { return _collectedPoint.Get(); }
    /// The fill's share of the gauge (0..1): used length over the level's maximum.
    float Fill() const;

    void Awake() override;
    void EarlyStart() override;
    void Start() override;
    void OnDestroy() override;

    // Tunables (scene data).
    ef::Ref<ef::Transform> _end;
    ef::Ref<ef::Transform> _start;
    ef::Ref<ef::Transform> _maxLenthSlider;
    ef::Ref<ef::Transform> _line;
    ef::Ref<ef::Transform> _max;
    ef::Ref<UIMoveTween> _moveTween;
    ef::Ref<ef::RectTransform> _collectedPoint;
    ef::Vector3 _maxEndPosition{0};
    ef::Ease _curve = ef::Ease::Linear;  ///< shapes the line's approach (0..1 → 0..1)
    float _minCurve = 0;                 ///< local X the line's position is anchored to

private:
    ef::Routine StartUp();
    ef::Routine FillRoutine();
    void OnMaxLenthChanged();
    void OnSkinChanged(const SkinData& skinData);
    void OnLevelStarted();
    void OnLevelFinish();

    ef::Vector3 _lineDefaultPosition{0};
    ef::Vector3 _maxStartPosition{0};
    ef::Ref<ef::Image> _image;
    float _lenthPercent = 0;
    float _uiLenthPercent = 0;
    float _lineValue = 0;
    ef::Ref<Shop> _shop;
    ef::Ref<LevelController> _level;
    ef::Ref<LenthController> _lenth;
};

}  // namespace game
