#pragma once
// A plain on-screen readout of the length budget, "LENGTH used / budget" in metres with
// one decimal, so the player sees why the tentacle stops growing. The length gauge of the
// interface takes its place once it exists.
#include <string>

#include "engine/core/Behaviour.h"

namespace ef {
class Text;
}

namespace game {

class LenthReadout : public ef::Behaviour {
    EF_COMPONENT(LenthReadout, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<LenthReadout>& t);

    /// The readout's text for `used` of `budget` metres.
    static std::string Format(float used, float budget);

    void LateUpdate() override;

    ef::Ref<ef::Text> _text;  ///< where the readout is shown; set in the scene
};

}  // namespace game
