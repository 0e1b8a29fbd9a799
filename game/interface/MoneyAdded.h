#pragma once
// One pop-up gain label ("+15" beside a coin) from the label pool: it floats from the
// spawner's node toward a random offset while fading out, then goes back to its pool.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/IPoolElement.h"
#include "game/framework/MinMaxFloatValue.h"
#include "game/interface/EaseCurve.h"

namespace game {

class MoneyAdded : public ef::Behaviour, public IPoolElement {
    EF_COMPONENT(MoneyAdded, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<MoneyAdded>& t) {
        t.Field("_text", &MoneyAdded::_text)
            .Field("_icon", &MoneyAdded::_icon)
            .Field("_ease", &MoneyAdded::_ease)
            .Field("_customEease", &MoneyAdded::_customEease)
            .Field("_curvedEase", &MoneyAdded::_curvedEase)
            .Field("_xBias", &MoneyAdded::_xBias)
            .Field("_yBias", &MoneyAdded::_yBias)
            .Field("_duration", &MoneyAdded::_duration)
            .Method("BackToPool", &MoneyAdded::BackToPool);
    }

    /// Shows "+count" at `parent`'s origin and flies it (duration, then X and Y offsets
    /// drawn in that order).
    void Set(ef::Transform* parent, int count);

    void BackToPool() override;
    /// Shows the object with its text and coin opaque again.
    void Rebind() override;
    void SetPool(IPool* pool) override { _pool = pool; }

    void OnDestroy() override;

private:
    void KillTweens();

    ef::Ref<ef::Text> _text;
    ef::Ref<ef::Image> _icon;
    ef::Ease _ease = ef::Ease::OutQuad;
    bool _customEease = false;
    EaseCurve _curvedEase;
    MinMaxFloatValue _xBias{-60, 60};  ///< canvas units
    MinMaxFloatValue _yBias{120, 200};
    MinMaxFloatValue _duration{0.8f, 1.1f};  ///< seconds
    IPool* _pool = nullptr;
};

}  // namespace game
