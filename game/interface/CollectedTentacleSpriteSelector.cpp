/*
 * On Awake, swaps the icon's image for the picture mapped to the shop's selected skin. The lookup
 * goes from the shop to the skin type, through the map to a picture name, and from the name to a
 * sprite. A step that finds nothing logs an error and returns before the image is touched.
 */
#include "game/interface/CollectedTentacleSpriteSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/game_controller/SkinData.h"
#include "game/interface/Shop.h"
#include "game/interface/SkinPictures.h"

namespace game {

EF_REGISTER_COMPONENT(CollectedTentacleSpriteSelector)

void CollectedTentacleSpriteSelector::Reflect(ef::TypeBuilder<CollectedTentacleSpriteSelector>& t) {
    t.Field("_spritePeirs", &CollectedTentacleSpriteSelector::_spritePeirs);
}

void CollectedTentacleSpriteSelector::Awake() {
    _image = GetComponent<ef::Image>();
    const std::string where = "CollectedTentacleSpriteSelector on '" + GetGameObject()->GetName() + "'";
    Shop* shop = Shop::Instance();
    const SkinData* skin = shop ? shop->SelectedSkin() : nullptr;
    if (!skin) {
        ef::Log::Error(where + ": there is no selected skin yet; the icon keeps its picture");
        return;
    }
    // Tested before the map is read below, so a skin without an entry is reported by its type.
    if (!_spritePeirs.ContainsKey(skin->SkinType)) {
        ef::Log::Error(where + ": _spritePeirs has no picture for " + ToString(skin->SkinType));
        return;
    }
    const std::string& name = _spritePeirs[skin->SkinType];
    const ef::Sprite* picture = SkinPictures::Get(name);
    if (!picture) {
        ef::Log::Error(where + ": _spritePeirs names the picture '" + name + "', which no skin painted");
        return;
    }
    if (ef::Image* image = _image.Get()) image->SetSprite(picture);
}

}  // namespace game
