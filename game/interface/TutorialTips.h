#pragma once
// The texts of the play view's tips (scene singleton); a scene may override each one.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class TutorialTips : public ef::Behaviour {
    EF_COMPONENT(TutorialTips, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<TutorialTips>& t);
    static TutorialTips* Instance();

    void Awake() override;
    void OnDestroy() override;

    std::string MaxLenthTip = "YOU GOT MAX LENGHT. CLICK REVERSE";
    std::string FindButtonTip = "FIND THE BUTTON TO OPEN THE DOOR";
    std::string FindButtonTutorialTip = "FIND THE BUTTON TO OPEN THE DOOR";
    std::string CollectTentacleTutorialTip = "COLLECT TENTACLES TO UPGRADE MAX LENGTH";
    std::string KillEnemiesTip = "KILL ALL ENEMIES TO OPEN";
};

}  // namespace game
