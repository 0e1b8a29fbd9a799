// Answers the level objects' questions to the interface (game/level/InterfaceLink.h):
// tips go to the scene's LabelTutorial with the texts of its TutorialTips, the chosen
// skin comes from the Shop.
#include "game/interface/LabelTutorial.h"
#include "game/interface/Shop.h"
#include "game/interface/TutorialTips.h"
#include "game/level/InterfaceLink.h"

namespace game {

namespace {

std::string TipText(LevelTip tip) {
    TutorialTips* tips = TutorialTips::Instance();
    if (!tips) return InterfaceLink::DefaultText(tip);
    switch (tip) {
        case LevelTip::FindButton: return tips->FindButtonTip;
        case LevelTip::FindButtonTutorial: return tips->FindButtonTutorialTip;
        case LevelTip::CollectTentacleTutorial: return tips->CollectTentacleTutorialTip;
        case LevelTip::KillEnemies: return tips->KillEnemiesTip;
    }
    return InterfaceLink::DefaultText(tip);
}

[[maybe_unused]] const bool g_linked = (InterfaceLink::Install({
    .ShowTip = [](LevelTip tip, float seconds) {
        if (LabelTutorial* label = LabelTutorial::Instance()) label->Set(TipText(tip), seconds);
    },
    .HideTip = [] {
        if (LabelTutorial* label = LabelTutorial::Instance()) label->Hide();
    },
    .TipHidden = []() -> SimpleHandler::Access* {
        LabelTutorial* label = LabelTutorial::Instance();
        return label ? &label->LabelHidden() : nullptr;
    },
    .SkinChanged = []() -> InterfaceLink::SkinDataHandler::Access* {
        Shop* shop = Shop::Instance();
        return shop ? &shop->SkinChanged() : nullptr;
    },
    .SelectedSkin = []() -> const SkinData* {
        Shop* shop = Shop::Instance();
        return shop ? shop->SelectedSkin() : nullptr;
    },
}), true);

}  // namespace
}  // namespace game
