#include "game/octopus/PlayerDetector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/octopus/FormMeshSegment.h"
#include "game/octopus/InputPanel.h"

namespace game {

EF_REGISTER_COMPONENT(PlayerDetector)

void PlayerDetector::Reflect(ef::TypeBuilder<PlayerDetector>& t) {
    t.Field("_isGrabTriger", &PlayerDetector::_isGrabTriger)
        .Field("_isAttackTrigger", &PlayerDetector::_isAttackTrigger)
        .Field("_idleScalePosition", &PlayerDetector::_idleScalePosition)
        .Field("_moveScalePosition", &PlayerDetector::_moveScalePosition);
}

void PlayerDetector::SetActve(bool value) { GetGameObject()->SetActive(value); }

void PlayerDetector::Start() {
    if (InputPanel* panel = InputPanel::Instance()) {
        panel->TapDown().Subscribe({this, &PlayerDetector::OnTapDown});
        panel->TapUp().Subscribe({this, &PlayerDetector::OnTapUp});
        _subscribed = true;
    }
}

void PlayerDetector::OnDestroy() {
    if (!_subscribed) return;
    if (InputPanel* panel = InputPanel::Instance()) {
        panel->TapDown().Unsubscribe({this, &PlayerDetector::OnTapDown});
        panel->TapUp().Unsubscribe({this, &PlayerDetector::OnTapUp});
    }
}

void PlayerDetector::Apply(const ScalePositon& sp) {
    GetTransform()->SetLocalPosition(sp.Position);
    GetTransform()->SetLocalScale(sp.Scale);
}

void PlayerDetector::OnTapDown() { Apply(_moveScalePosition); }
void PlayerDetector::OnTapUp() { Apply(_idleScalePosition); }

void PlayerDetector::OnCollision(ef::Collider* collider, bool enter, const ef::Vector3&) {
    if (!collider) return;
    ef::GameObject* other = collider->GetGameObject();
    switch (other->GetLayer()) {
        case ObstacleLayer:
            if (!_isGrabTriger && !_isAttackTrigger) _obstacleEnter.Invoke();
            break;
        case SafeZoneLayer:
            if (!_isGrabTriger) _safeZoneStateChanged.Invoke(enter);
            break;
        case SegmentLayer: {
            if (_isGrabTriger) break;
            auto* segment = other->GetComponent<FormMeshSegment>();
            if (!segment) segment = other->GetComponentInParent<FormMeshSegment>();
            if (!segment) break;
            if (enter) {
                _segments.emplace_back(segment);
                if (_segments.size() == 1) _segmentEnter.Invoke();
            } else {
                std::erase_if(_segments, [&](const ef::Ref<FormMeshSegment>& s) { return s.Get() == segment; });
                StopAllCoroutines();
                StartCoroutine(SegmentOutCheck());
            }
            break;
        }
        default:
            break;
    }
}

void PlayerDetector::FixedUpdate() {
    // Segments destroyed while inside never send their exit.
    if (std::erase_if(_segments, [](const ef::Ref<FormMeshSegment>& s) { return !s; }) > 0)
        StartCoroutine(SegmentOutCheck());
}

ef::Routine PlayerDetector::SegmentOutCheck() {
    co_await ef::WaitForSeconds(0.15f);
    if (_segments.empty()) _segmentOut.Invoke();
}

}  // namespace game
