#pragma once
// The icon a collected tentacle piece leaves: it pops up on the canvas over the spot,
// hovers there (glued to the spot while the camera moves) and then jumps into the length
// gauge, shrinking, and is gone. Its picture is the selected skin's piece
// (CollectedTentacleSpriteSelector beside it). The budget grows as the icon pops up, not
// when it lands.
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "game/interface/EaseCurve.h"
#include "game/level/ICollectedTentacle.h"

namespace game {

class CollectedTentacle : public ef::Behaviour, public ICollectedTentacle {
    EF_COMPONENT(CollectedTentacle, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<CollectedTentacle>& t);

    static constexpr float PopDuration = 0.5f;  ///< seconds the icon takes to grow
    static constexpr float LandedScale = 0.25f;

    void Collect(ef::Transform* from, float extraLenth) override;
    float ExtraLenth() const { return _extraLenth; }

    void OnDestroy() override;

    // Tunables (scene data).
    EaseCurve _idleCurve;               ///< hover height over the hover time, 0..1 → 0..1
    float _idleForce = 0.5f;            ///< hover height, metres over the spot
    ef::Ease _ease = ef::Ease::Linear;  ///< kept with the icon; the jump is linear
    float _duration = 0.6f;             ///< seconds of the jump into the gauge
    float _jumpForce = 150;             ///< height of the jump, screen pixels
    float _freezeDuration = 0.8f;       ///< seconds of hovering

private:
    ef::Routine Fly(ef::Vector3 startPoint);
    void JumpToGauge();

    float _extraLenth = 0;
};

}  // namespace game
