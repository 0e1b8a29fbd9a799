#pragma once
// Makes an untouched prop pulse towards white now and then, so the player notices it is
// a weapon. The pulses start a few seconds into the level and stop for good once the
// prop is first grabbed, giving the model its own colours back.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "game/framework/MinMaxFloatValue.h"

namespace ef {
class Material;
class Renderer;
}  // namespace ef

namespace game {

class BlinkRenderer : public ef::Behaviour {
    EF_COMPONENT(BlinkRenderer, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<BlinkRenderer>& t);

    /// Seconds of real time before the first pulse, on top of the random start delay.
    static constexpr float FirstPulseWait = 4.0f;

    /// Takes the renderer and records each of its materials' colours.
    void SetRenderer(ef::Renderer* renderer);
    void StartBlink();
    void StopBlink();
    bool IsBlinking() const { return _isBlinking; }

    MinMaxFloatValue _randomizeBlinkStartDelay;
    float _blinkDuration = 0.6f;  ///< seconds of one pulse, half towards white and half back
    float _blinkDelay = 1.5f;     ///< seconds of game time between pulses

private:
    ef::Routine Pulse(std::shared_ptr<ef::Material> material, ef::Color color, float startDelay);
    static ef::Routine Fade(ef::Material& material, ef::Color from, ef::Color to, float seconds);

    ef::Ref<ef::Renderer> _renderer;
    std::vector<ef::Color> _colors;
    bool _isBlinking = false;
};

}  // namespace game
