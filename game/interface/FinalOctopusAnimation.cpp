/*
 * Shows the selected skin's octopus picture and keeps it swaying and stretching. EarlyStart finds
 * the image and subscribes to the shop's SkinChanged; a change looks the skin type up in
 * `_skinTypeValues` and hands the name to Play, which swaps the sprite and restarts two endless
 * tweens on the node. OnDestroy drops the subscription and kills the tweens, which have no end of
 * their own.
 */
#include "game/interface/FinalOctopusAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"
#include "game/game_controller/SkinData.h"
#include "game/interface/Shop.h"
#include "game/interface/SkinPictures.h"

namespace game {

EF_REGISTER_COMPONENT(FinalOctopusAnimation)

void FinalOctopusAnimation::Reflect(ef::TypeBuilder<FinalOctopusAnimation>& t) {
    t.Field("_skinTypeValues", &FinalOctopusAnimation::_skinTypeValues);
}

void FinalOctopusAnimation::EarlyStart() {
    _image = GetComponent<ef::Image>();
    _shop = Shop::Instance();
    if (_shop) _shop->SkinChanged().Subscribe({this, &FinalOctopusAnimation::OnSkinChanged});
}

void FinalOctopusAnimation::OnDestroy() {
    if (_shop) _shop->SkinChanged().Unsubscribe({this, &FinalOctopusAnimation::OnSkinChanged});
    ef::Tweens::Kill(GetTransform());
}

void FinalOctopusAnimation::OnSkinChanged(const SkinData& skinData) {
    if (!_skinTypeValues.ContainsKey(skinData.SkinType)) {
        ef::Log::Error("FinalOctopusAnimation on '" + GetGameObject()->GetName() + "': _skinTypeValues has no animation for " +
                       ToString(skinData.SkinType));
        return;
    }
    Play(_skinTypeValues[skinData.SkinType]);
}

void FinalOctopusAnimation::Play(const std::string& animation) {
    _animation = animation;
    if (ef::Image* image = _image.Get()) {
        // A name without a picture is only logged; the loop below still runs, with the old sprite.
        if (const ef::Sprite* picture = SkinPictures::Get(animation)) image->SetSprite(picture);
        else ef::Log::Error("FinalOctopusAnimation on '" + GetGameObject()->GetName() + "': no picture '" + animation + "'");
    }
    // The loop: a sway from side to side with a little hop at each end.
    ef::Transform* node = GetTransform();
    // The loops never finish, so those of the previous skin would otherwise fight the new ones
    // over the same node.
    ef::Tweens::Kill(node);
    // The tweens swing between the pose set here and their targets, so the pose is reset first;
    // the rotation then runs evenly from -7 to 7 degrees.
    node->SetLocalEulerAngles(ef::Vector3(0, 0, -SwayDegrees));
    node->SetLocalScale(ef::Vector3(1));
    ef::Tweens::LocalRotate(node, ef::Vector3(0, 0, SwayDegrees), SwaySeconds)
        .SetEase(ef::Ease::InOutSine).SetLoops(-1, ef::LoopType::Yoyo).SetUpdate(true);
    // Half the swing time, 0.225 s: the stretch peaks in mid-swing and the scale is back at 1 when
    // each 0.45 s swing ends.
    ef::Tweens::Scale(node, ef::Vector3(0.94f, 1.06f, 1), SwaySeconds * 0.5f)
        .SetEase(ef::Ease::InOutSine).SetLoops(-1, ef::LoopType::Yoyo).SetUpdate(true);
}

}  // namespace game
