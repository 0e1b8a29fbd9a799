#include "game/interface/TutorialTips.h"

namespace game {

EF_REGISTER_COMPONENT(TutorialTips)

namespace {
TutorialTips* g_instance = nullptr;
}

void TutorialTips::Reflect(ef::TypeBuilder<TutorialTips>& t) {
    t.Field("MaxLenthTip", &TutorialTips::MaxLenthTip)
        .Field("FindButtonTip", &TutorialTips::FindButtonTip)
        .Field("FindButtonTutorialTip", &TutorialTips::FindButtonTutorialTip)
        .Field("CollectTentacleTutorialTip", &TutorialTips::CollectTentacleTutorialTip)
        .Field("KillEnemiesTip", &TutorialTips::KillEnemiesTip);
}

TutorialTips* TutorialTips::Instance() { return g_instance; }
void TutorialTips::Awake() { g_instance = this; }
void TutorialTips::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

}  // namespace game
