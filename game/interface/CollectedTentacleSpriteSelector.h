#pragma once
// The picture of a collected tentacle piece's icon, chosen once when the icon is made:
// the picture mapped to the selected skin (pictures are SkinPictures names). It does not
// follow later changes: icons exist only during play, when the skin no longer changes.
// A skin without an entry, or no selected skin, keeps the template's picture and is
// reported. Main thread only.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/SerializableDictionary.h"
#include "game/game_controller/SkinType.h"

namespace ef {
class Image;
}

namespace game {

class CollectedTentacleSpriteSelector : public ef::Behaviour {
    EF_COMPONENT(CollectedTentacleSpriteSelector, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<CollectedTentacleSpriteSelector>& t);

    void Awake() override;

    SerializableDictionary<SkinType, std::string> _spritePeirs;  ///< tunable

private:
    ef::Ref<ef::Image> _image;
};

}  // namespace game
