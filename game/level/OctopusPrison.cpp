/*
 * Turns the death of the last guard into a breakable goal, and the goal's destruction into a won
 * level. Start puts the bars to sleep and subscribes to the enemy roster, whose event reaches
 * OnEnemiesDie and enables the trigger that IsBreakable checks. Damage goes through GetDamage to
 * Kill, which swaps the whole model for the loose bars, reports the death, stops input and calls
 * WinLevel. A file-level pointer set in Awake backs Instance.
 */
#include "game/level/OctopusPrison.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/ai/EnemiesManager.h"
#include "game/framework/SoundCues.h"
#include "game/game_controller/LevelController.h"
#include "game/level/SmallOctopusSkinController.h"
#include "game/octopus/InputPanel.h"

namespace game {

EF_REGISTER_COMPONENT(OctopusPrison)

namespace {

OctopusPrison* g_octopusPrison = nullptr;

}  // namespace

void OctopusPrison::Reflect(ef::TypeBuilder<OctopusPrison>& t) {
    t.Field("_trigger", &OctopusPrison::_trigger)
        .Field("_obstacle", &OctopusPrison::_obstacle)
        .Field("_bodies", &OctopusPrison::_bodies)
        .Field("_prisonMesh", &OctopusPrison::_prisonMesh)
        .Field("_smallOctopusSkinController", &OctopusPrison::_smallOctopusSkinController)
        .Field("_zeroScaleBodiesDelay", &OctopusPrison::_zeroScaleBodiesDelay)
        .Field("_zeroScaleBodiesDuration", &OctopusPrison::_zeroScaleBodiesDuration)
        .Field("_destroyBodiesVelocity", &OctopusPrison::_destroyBodiesVelocity);
}

OctopusPrison* OctopusPrison::Instance() { return g_octopusPrison; }

void OctopusPrison::Awake() {
    g_octopusPrison = this;
    // Scenes place the trigger on; it waits for the last guard's death.
    if (ef::Collider* trigger = _trigger.Get()) trigger->SetEnabled(false);
}

// The bars stay inactive, kinematic and free of gravity until ScatterBodies reverses all three
// settings. Empty references in the list are skipped here and there alike.
void OctopusPrison::Start() {
    for (const auto& ref : _bodies) {
        ef::Rigidbody* body = ref.Get();
        if (!body) continue;
        body->SetKinematic(true);
        body->SetUseGravity(false);
        body->GetGameObject()->SetActive(false);
    }
    Subscribe(true);
    if (!EnemiesManager::Instance()) {
        // With no roster there is no guard to wait for.
        ef::Log::Warning("Prison '" + GetGameObject()->GetName() + "': no EnemiesManager in the scene; the prison is open from the start");
        OnEnemiesDie();
    }
    if (ef::Collider* obstacle = _obstacle.Get()) obstacle->SetEnabled(true);
}

void OctopusPrison::OnDestroy() {
    Subscribe(false);
    // A prison that woke later may already have taken over the pointer, so it is cleared only
    // while it still names this one.
    if (g_octopusPrison == this) g_octopusPrison = nullptr;
}

// The flag changes only when a roster exists, so a call made without one leaves it untouched.
// Repeating a call with the same value does nothing, which keeps the handler from being added
// twice.
void OctopusPrison::Subscribe(bool subscribe) {
    EnemiesManager* roster = EnemiesManager::Instance();
    if (!roster || subscribe == _subscribed) return;
    if (subscribe) roster->EnemiesDie().Subscribe({this, &OctopusPrison::OnEnemiesDie});
    else roster->EnemiesDie().Unsubscribe({this, &OctopusPrison::OnEnemiesDie});
    _subscribed = subscribe;
}

void OctopusPrison::OnEnemiesDie() {
    if (ef::Collider* trigger = _trigger.Get()) trigger->SetEnabled(true);
}

bool OctopusPrison::IsBreakable() const {
    ef::Collider* trigger = _trigger.Get();
    // GetDamage destroys the trigger, and a trigger already marked for destruction no longer
    // counts even if the reference still resolves.
    return IsAlive() && trigger && !trigger->IsDestroyPending() && trigger->IsEnabled();
}

void OctopusPrison::GetDamage(int) {
    Kill();
    if (_trigger) ef::Object::Destroy(_trigger);
}

void OctopusPrison::Kill() {
    // Later hits stop here, so the bars, the sound and the win are not set off again.
    if (!IsAlive()) return;
    if (ef::GameObject* mesh = _prisonMesh.Get()) mesh->SetActive(false);
    ScatterBodies();
    SoundCues::Raise(SoundCue::PrisonBreak);
    CallDie();
    if (InputPanel* input = InputPanel::Instance()) input->SetStop(true);
    if (LevelController* level = LevelController::Instance()) level->WinLevel();
    if (_obstacle) ef::Object::Destroy(_obstacle);
}

// Each bar flies straight out from the prison's centre and shrinks away after its own
// random delay.
void OctopusPrison::ScatterBodies() {
    const ef::Vector3 centre = GetTransform()->GetPosition();
    for (const auto& ref : _bodies) {
        ef::Rigidbody* body = ref.Get();
        if (!body) continue;
        body->GetGameObject()->SetActive(true);
        body->SetKinematic(false);
        body->SetUseGravity(true);
        ef::Transform* node = body->GetTransform();
        ef::Vector3 out = node->GetPosition() - centre;
        float length = glm::length(out);
        // Dividing by the length makes every bar's speed the same whatever its distance: an offset
        // of (2, 0, 0) with a velocity setting of 6 gives (6, 0, 0). A bar sitting on the centre
        // has no direction and would divide by zero, so it starts at rest.
        body->SetVelocity(length > 1e-5f ? out / length * _destroyBodiesVelocity : ef::Vector3(0));
        ef::Tweens::Scale(node, 0.0f, _zeroScaleBodiesDuration)
            .SetEase(ef::Ease::Linear)
            .SetDelay(_zeroScaleBodiesDelay.Value());
    }
}

}  // namespace game
