/*
 * Keeps the pointer's picture matched to the selected skin. EarlyStart subscribes to the shop's
 * SkinChanged, the handler looks up the skin's type in _skinSprites, and OnDestroy unsubscribes
 * before passing on to Arrow.
 */
#include "game/interface/SmallOctopusArrow.h"

#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/game_controller/SkinData.h"
#include "game/interface/Shop.h"
#include "game/interface/SkinPictures.h"

namespace game {

EF_REGISTER_COMPONENT(SmallOctopusArrow)

void SmallOctopusArrow::Reflect(ef::TypeBuilder<SmallOctopusArrow>& t) {
    t.Field("_octopusImage", &SmallOctopusArrow::_octopusImage).Field("_skinSprites", &SmallOctopusArrow::_skinSprites);
}

void SmallOctopusArrow::EarlyStart() {
    _shop = Shop::Instance();
    if (_shop) _shop->SkinChanged().Subscribe({this, &SmallOctopusArrow::OnSkinChanged});
}

void SmallOctopusArrow::OnDestroy() {
    if (_shop) _shop->SkinChanged().Unsubscribe({this, &SmallOctopusArrow::OnSkinChanged});
    Arrow::OnDestroy();
}

void SmallOctopusArrow::OnSkinChanged(const SkinData& skinData) {
    ef::Image* image = _octopusImage.Get();
    if (!image) return;
    // Checked before the lookup below; a skin without an entry is logged and the image keeps the
    // picture it had.
    if (!_skinSprites.ContainsKey(skinData.SkinType)) {
        ef::Log::Error(GetGameObject()->GetName() + ": SmallOctopusArrow._skinSprites has no picture for skin " +
                       ToString(skinData.SkinType));
        return;
    }
    const std::string& name = _skinSprites[skinData.SkinType];
    // A picture painted at run time comes first; a name SkinPictures does not know is handed to
    // the image as it is.
    if (const ef::Sprite* picture = SkinPictures::Get(name)) image->SetSprite(picture);
    else image->SetSprite(name);
}

}  // namespace game
