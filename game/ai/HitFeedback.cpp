/*
 * Gives a hit its feedback in a fixed order: screen effect, vibration, log line, impact sound. A
 * missing engine, effect creator or vibration controller skips just its own step, and the rest
 * still run.
 */
#include "game/ai/HitFeedback.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/SoundCues.h"
#include "game/game_controller/VibrateController.h"
#include "game/octopus/IUIEffectsCreator.h"

namespace game {

void HitFeedback::Play(const ef::Vector3& worldPoint, const std::string& message, bool withEffect) {
    if (withEffect && ef::Engine::HasCurrent())
        if (auto* effects = ef::Engine::Current().FindObjectOfType<IUIEffectsCreator>()) effects->CreateHitEffect(worldPoint);
    if (VibrateController* vibrate = VibrateController::Instance()) vibrate->VibrateSelection();
    ef::Log::Info(message);
    SoundCues::Raise(SoundCue::Impact);
}

}  // namespace game
