#pragma once
// The pointer at the small octopus: a pointer that also shows the prisoner in the skin the
// player has chosen, so the goal reads as "your little one" at the screen's edge.
#include <string>

#include "engine/core/Ref.h"
#include "game/framework/SerializableDictionary.h"
#include "game/game_controller/SkinType.h"
#include "game/interface/Arrow.h"

namespace ef {
class Image;
}

namespace game {

class Shop;
struct SkinData;

class SmallOctopusArrow : public Arrow {
    EF_COMPONENT(SmallOctopusArrow, Arrow)
public:
    static void Reflect(ef::TypeBuilder<SmallOctopusArrow>& t);

    void EarlyStart() override;
    void OnDestroy() override;

    // Tunables (scene data).
    ef::Ref<ef::Image> _octopusImage;
    SerializableDictionary<SkinType, std::string> _skinSprites;  ///< picture names by skin

private:
    void OnSkinChanged(const SkinData& skinData);

    ef::Ref<Shop> _shop;
};

}  // namespace game
