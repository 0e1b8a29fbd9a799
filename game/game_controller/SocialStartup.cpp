/*
 * Routes both creation and the return to the foreground into one routine, which activates the app
 * directly when the SDK is initialised and otherwise starts initialisation with activation as its
 * callback.
 */
#include "game/game_controller/SocialStartup.h"

#include "engine/core/GameObject.h"
#include "engine/platform/SocialPlatform.h"

namespace game {

EF_REGISTER_COMPONENT(SocialStartup)

void SocialStartup::Awake() {
    GetGameObject()->MarkDontDestroyOnLoad();
    InitOrActivate();
}

void SocialStartup::OnApplicationPause(bool paused) {
    if (!paused) InitOrActivate();
}

void SocialStartup::InitOrActivate() {
    if (ef::SocialPlatform::IsInitialized()) ef::SocialPlatform::ActivateApp();
    else ef::SocialPlatform::Init([] { ef::SocialPlatform::ActivateApp(); });
}

}  // namespace game
