#pragma once
// Starts the social platform's SDK and tells it the app was activated: at creation and
// each time the app returns from the background. Survives scene loads.
#include "engine/core/Behaviour.h"

namespace game {

class SocialStartup : public ef::Behaviour {
    EF_COMPONENT(SocialStartup, ef::Behaviour)
public:
    void Awake() override;
    /// Only the return to the foreground (paused == false) acts.
    void OnApplicationPause(bool paused) override;

private:
    /// Activates the app now if the SDK is ready, else once its initialisation completes.
    static void InitOrActivate();
};

}  // namespace game
