/*
 * Plays a list of particle effects when the level is won. Start subscribes to LevelWin and stops
 * the effects; the win places the object in front of the camera, starts the effects one after
 * another and sets a single timer that stops them together.
 */
#include "game/interface/FinishConfetti.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/game_controller/LevelController.h"

namespace game {

EF_REGISTER_COMPONENT(FinishConfetti)

void FinishConfetti::Start() {
    _level = LevelController::Instance();
    if (LevelController* level = _level.Get()) level->LevelWin().Subscribe({this, &FinishConfetti::OnLevelWin});
    for (const auto& effect : _confetties)
        if (ef::ParticleSystem* p = effect.Get()) p->Stop(true);
}

void FinishConfetti::OnDestroy() {
    if (LevelController* level = _level.Get()) level->LevelWin().Unsubscribe({this, &FinishConfetti::OnLevelWin});
}

void FinishConfetti::OnLevelWin() {
    FaceCamera();
    StartCoroutine(PlayInTurn());
    // Counted from the win, not from each effect's start: the effect at index i begins i *
    // `_confettiDelay` seconds later and plays that much shorter.
    Invoke("StopConfetti", _confettiDuration);
}

void FinishConfetti::FaceCamera() {
    ef::Camera* camera = ef::Camera::Main();
    // A distance of 0 or less leaves the object where the scene put it.
    if (_distanceToCamera <= 0 || !camera) return;
    ef::Transform* eye = camera->GetTransform();
    ef::Transform* t = GetTransform();
    t->SetPosition(eye->GetPosition() + eye->TransformDirection({0, 0, 1}) * _distanceToCamera);
    t->SetRotation(eye->GetRotation());
}

ef::Routine FinishConfetti::PlayInTurn() {
    for (size_t i = 0; i < _confetties.size(); ++i) {
        if (ef::ParticleSystem* p = _confetties[i].Get()) {
            p->GetGameObject()->SetActive(true);
            p->Play();
        }
        // Waits after an empty slot too, so later effects keep their timing.
        co_await ef::WaitForSeconds(_confettiDelay);
    }
}

void FinishConfetti::StopConfetti() {
    for (const auto& effect : _confetties)
        if (ef::ParticleSystem* p = effect.Get()) p->Stop();
}

}  // namespace game
