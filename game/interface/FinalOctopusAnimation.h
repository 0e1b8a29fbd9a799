#pragma once
// The octopus that cheers over the finish screen, in the selected skin. Each skin has its
// own looping animation, named in `_skinTypeValues`; the game ships no drawn art, so an
// animation here is the skin's painted octopus (a SkinPictures name) on the image of this
// object, swaying and bobbing in a loop. Subscribes to the shop in the early start phase,
// so it gets the shop's first announcement. Main thread only; the loop runs in real time
// (the finish screen may slow the game's clock).
#include <string>

#include "engine/core/Ref.h"
#include "game/framework/CustomBehaviour.h"
#include "game/framework/SerializableDictionary.h"
#include "game/game_controller/SkinType.h"

namespace ef {
class Image;
}

namespace game {

class Shop;
struct SkinData;

class FinalOctopusAnimation : public CustomBehaviour {
    EF_COMPONENT(FinalOctopusAnimation, CustomBehaviour)
public:
    static void Reflect(ef::TypeBuilder<FinalOctopusAnimation>& t);

    static constexpr float SwayDegrees = 7;
    static constexpr float SwaySeconds = 0.45f;  ///< one swing, one way

    /// Plays `_skinTypeValues[skinData.SkinType]`, looping; a skin without an entry is
    /// reported and leaves the animation as it was.
    void OnSkinChanged(const SkinData& skinData);
    /// The animation playing (empty before the first skin).
    const std::string& Animation() const { return _animation; }

    void EarlyStart() override;
    void OnDestroy() override;

    SerializableDictionary<SkinType, std::string> _skinTypeValues;  ///< tunable

private:
    void Play(const std::string& animation);

    ef::Ref<ef::Image> _image;
    ef::Ref<Shop> _shop;
    std::string _animation;
};

}  // namespace game
