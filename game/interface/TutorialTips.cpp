/*
 * Keeps a global pointer to the component holding the tip texts, set in Awake and cleared in
 * OnDestroy, and reflects its strings by name so that scene data can replace the defaults.
 */
#include "game/interface/TutorialTips.h"

namespace game {

EF_REGISTER_COMPONENT(TutorialTips)

namespace {
TutorialTips* g_tutorialTips = nullptr;
}

void TutorialTips::Reflect(ef::TypeBuilder<TutorialTips>& t) {
    t.Field("MaxLenthTip", &TutorialTips::MaxLenthTip)
        .Field("FindButtonTip", &TutorialTips::FindButtonTip)
        .Field("FindButtonTutorialTip", &TutorialTips::FindButtonTutorialTip)
        .Field("CollectTentacleTutorialTip", &TutorialTips::CollectTentacleTutorialTip)
        .Field("KillEnemiesTip", &TutorialTips::KillEnemiesTip);
}

TutorialTips* TutorialTips::Instance() { return g_tutorialTips; }
void TutorialTips::Awake() { g_tutorialTips = this; }
void TutorialTips::OnDestroy() {
    // If another instance has since taken the pointer in its own Awake, destroying this one must
    // not clear it.
    if (g_tutorialTips == this) g_tutorialTips = nullptr;
}

}  // namespace game
