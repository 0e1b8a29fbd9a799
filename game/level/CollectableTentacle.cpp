/*
 * Runs a loose piece from its idle pose to its collection. Start hides the pointer and listens for
 * the length limit; OnMaxLenthReached shows the pointer again for the first sibling. A collector's
 * touch leads through OnCollision to Collect, which detaches the piece, sinks it and launches its
 * icon, and the icon receives the extra length. The _isCollected flag makes this happen once, and
 * _listening keeps subscriptions paired.
 */
#include "game/level/CollectableTentacle.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweening.h"
#include "game/ai/IArrow.h"
#include "game/framework/SoundCues.h"
#include "game/framework/TrashCollector.h"
#include "game/game_controller/VibrateController.h"
#include "game/game_controller/SkinData.h"
#include "game/level/ICollectedTentacle.h"
#include "game/level/InterfaceLink.h"
#include "game/octopus/LenthController.h"

namespace game {

EF_REGISTER_COMPONENT(CollectableTentacle)

void CollectableTentacle::Reflect(ef::TypeBuilder<CollectableTentacle>& t) {
    t.Field("_collider", &CollectableTentacle::_collider)
        .Field("_animator", &CollectableTentacle::_animator)
        .Field("_collectedTentacleTemplate", &CollectableTentacle::_collectedTentacleTemplate)
        .Field("_effect", &CollectableTentacle::_effect)
        .Field("_arrow", &CollectableTentacle::_arrow)
        .Field("_extraLenth", &CollectableTentacle::_extraLenth);
}

IArrow* CollectableTentacle::Arrow() const { return dynamic_cast<IArrow*>(_arrow.Get()); }

// Shared by the pieces of a scene; the initial scene of -1 makes the first Awake take the reset
// branch for any other handle.
int CollectableTentacle::_collectedInScene = 0;
int CollectableTentacle::_scene = -1;

void CollectableTentacle::Awake() {
    // The count starts again with each scene's first piece.
    if (GetGameObject()->SceneHandle() != _scene) {
        _scene = GetGameObject()->SceneHandle();
        _collectedInScene = 0;
    }
    // A random phase, so neighbouring pieces do not bob in step.
    if (ef::Animator* animator = _animator.Get()) animator->Play("Idle", ef::Random::Range(0.0f, 2.0f));
}

void CollectableTentacle::Start() {
    // The glow stays where the piece lay while the piece itself sinks away.
    if (ef::ParticleSystem* effect = _effect.Get())
        if (ef::Transform* trash = TrashCollector::Node()) effect->GetTransform()->SetParent(trash, true);
    if (IArrow* arrow = Arrow()) {
        arrow->Init();
        arrow->SetTarget(GetTransform());
        _arrow->GetGameObject()->SetActive(false);
    }
    // Kept as a Ref, so unsubscribing on destruction is skipped if the controller has already
    // gone.
    _lenth = LenthController::Instance();
    ListenMaxLenth(true);
}

void CollectableTentacle::OnDestroy() { ListenMaxLenth(false); }

void CollectableTentacle::ListenMaxLenth(bool listen) {
    LenthController* lenth = _lenth.Get();
    // Returns when the state already matches, so the call from OnDestroy is harmless after Collect
    // has unsubscribed.
    if (!lenth || listen == _listening) return;
    _listening = listen;
    if (listen) lenth->MaxLenthReached().Subscribe({this, &CollectableTentacle::OnMaxLenthReached});
    else lenth->MaxLenthReached().Unsubscribe({this, &CollectableTentacle::OnMaxLenthReached});
}

void CollectableTentacle::OnMaxLenthReached() {
    // One pointer at a time: the first piece of the group. The others keep listening, so
    // at the next limit the new first one points.
    if (GetTransform()->GetSiblingIndex() != 0) return;
    ActivateArrow();
    // This piece has pointed and need not answer later limits.
    ListenMaxLenth(false);
}

void CollectableTentacle::ActivateArrow() {
    IArrow* arrow = Arrow();
    if (!arrow) return;
    // The pointer shows the piece as the chosen skin draws it.
    if (const SkinData* skin = InterfaceLink::SelectedSkin()) arrow->SetIcon(skin->CollectableTentacleSprite);
    arrow->Activate();
}

void CollectableTentacle::OnCollision(ef::Collider* collider, bool, const ef::Vector3&) {
    if (_isCollected || !collider) return;
    ef::GameObject* other = collider->GetGameObject();
    // Layer and tag must both match; other contacts leave the piece lying.
    if (other->GetLayer() == CollectorLayer && other->CompareTag(CollectorTag)) Collect();
}

void CollectableTentacle::Collect() {
    if (_isCollected) return;
    // Leaving the parent also moves the next sibling up to index 0, where OnMaxLenthReached looks
    // for the piece that points.
    if (ef::Transform* trash = TrashCollector::Node()) GetTransform()->SetParent(trash, true);
    if (ef::ParticleSystem* effect = _effect.Get()) effect->Stop();
    // Without its collider the sinking piece can no longer be touched.
    if (ef::Collider* collider = _collider.Get()) ef::Object::Destroy(collider);
    if (VibrateController* vibrate = VibrateController::Instance()) vibrate->VibrateSelection();
    ef::Log::Info(CollectMessage);
    SoundCues::Raise(SoundCue::Collect);
    if (ef::Component* arrow = _arrow.Get()) ef::Object::Destroy(arrow);
    SinkAway();
    // Set before the icon is launched, so a further call to Collect returns at its first line and
    // neither counts nor pays out again.
    _isCollected = true;
    ++_collectedInScene;
    LaunchIcon();
    ListenMaxLenth(false);
}

void CollectableTentacle::SinkAway() {
    ef::Transform* t = GetTransform();
    // A piece at y = 0 ends at y = -4 after half a second, while the scale reaches zero in the
    // same time.
    ef::Tweens::Move(t, t->GetPosition() + ef::Vector3(0, -SinkDepth, 0), SinkDuration);
    // The piece is destroyed when the shrink completes. The callback holds a Ref rather than a raw
    // pointer, since the object may be gone by then.
    ef::Tweens::Scale(t, 0.0f, SinkDuration).OnComplete([piece = ef::Ref<ef::GameObject>(GetGameObject())] {
        if (piece) ef::Object::Destroy(piece.Get());
    });
}

void CollectableTentacle::LaunchIcon() {
    ef::GameObject* prototype = _collectedTentacleTemplate.Get();
    ef::GameObject* icon = prototype ? ef::Object::Instantiate(prototype) : nullptr;
    auto* collected = icon ? icon->GetComponent<ICollectedTentacle>() : nullptr;
    if (collected) {
        // The copy is activated before Collect is called on it, as the template may be inactive in
        // the scene.
        icon->SetActive(true);
        collected->Collect(GetTransform(), _extraLenth);
        return;
    }
    // Without its icon the piece still counts: the budget grows at once.
    ef::Log::Error(GetGameObject()->GetName() +
                   ": CollectableTentacle._collectedTentacleTemplate is missing or has no CollectedTentacle");
    // A copy lacking the interface would otherwise stay in the scene unused.
    if (icon) ef::Object::Destroy(icon);
    if (LenthController* lenth = _lenth.Get()) lenth->AddLenth(_extraLenth);
}

}  // namespace game
