/*
 * Start hooks two movement events, and everything after that is driven by them. A forward event
 * may spawn one piece and then advances the whole list; a backward event lowers the spawn
 * threshold and slides the list back. Pieces report by their return value whether they are still
 * on the path, and the list shrinks accordingly.
 */
#include "game/octopus/DynamicSegmentMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/TrashCollector.h"
#include "game/octopus/DynamicSegment.h"
#include "game/octopus/Movment.h"
#include "game/octopus/SegmentCreator.h"

namespace game {

EF_REGISTER_COMPONENT(DynamicSegmentMover)

void DynamicSegmentMover::Reflect(ef::TypeBuilder<DynamicSegmentMover>& t) {
    t.Field("_dynamicSegment", &DynamicSegmentMover::_dynamicSegment)
        .Field("_segmentCreator", &DynamicSegmentMover::_segmentCreator)
        .Field("_movment", &DynamicSegmentMover::_movment)
        .Field("_creationFrequency", &DynamicSegmentMover::_creationFrequency)
        .Field("_createSegmentFrequency", &DynamicSegmentMover::_createSegmentFrequency);
}

void DynamicSegmentMover::SetDynamicSegment(DynamicSegment* segmentTemplate) {
    _dynamicSegment = ef::Ref<DynamicSegment>(segmentTemplate);
}

void DynamicSegmentMover::Start() {
    if (_movment) {
        _movment->OnMoveForward().Subscribe({this, &DynamicSegmentMover::OnMoveForward});
        _movment->OnMoveBack().Subscribe({this, &DynamicSegmentMover::OnMoveBack});
        _subscribed = true;
    }
    _nextSegmentLenth = _creationFrequency;
}

void DynamicSegmentMover::OnDestroy() {
    // Start may not have run or may have found no path, so the flag tells whether there is
    // anything to unsubscribe.
    if (!_subscribed || !_movment) return;
    _movment->OnMoveForward().Unsubscribe({this, &DynamicSegmentMover::OnMoveForward});
    _movment->OnMoveBack().Unsubscribe({this, &DynamicSegmentMover::OnMoveBack});
}

void DynamicSegmentMover::Spawn() {
    if (!_dynamicSegment || !_movment || _movment->Segments().empty()) {
        ef::Log::Error("DynamicSegmentMover on '" + GetGameObject()->GetName() + "' has no piece template or path");
        return;
    }
    ef::GameObject* copy = ef::Object::Instantiate(_dynamicSegment->GetGameObject(), TrashCollector::Node());
    // The template may be kept inactive in the scene, and its copy would then start hidden.
    copy->SetActive(true);
    auto* piece = copy->GetComponent<DynamicSegment>();
    const MoveSegment& base = _movment->Segments().front();
    copy->GetTransform()->SetPositionAndRotation(base.Position, base.Rotation);
    piece->SetSegmentMover(this);
    piece->Init(_segmentCreator.Get(), _movment.Get(), _pipkaMaterial);
    _dynamicSegments.emplace_back(piece);
}

void DynamicSegmentMover::OnMoveForward(const MoveData& moveData) {
    _moveSpeed = moveData.MoveSpeed;
    _rotateSpeed = moveData.RotateSpeed;
    _lenth = moveData.Lenth;
    // One event spawns one piece at most. With both frequencies at 1, a length of 1 spawns the
    // first piece and moves the threshold to 2. The threshold moves on even when Spawn fails,
    // which keeps the error from being logged on each event.
    if (_lenth >= _nextSegmentLenth) {
        Spawn();
        _nextSegmentLenth += _createSegmentFrequency;
    }
    // The predicate does the moving as well as the filtering. A piece spawned just above is
    // advanced too, so it leaves the base sample in the same event.
    std::erase_if(_dynamicSegments, [](ef::Ref<DynamicSegment>& piece) { return !piece || !piece->MoveForward(); });
}

void DynamicSegmentMover::OnMoveBack(int speed, float lenth) {
    _lenth = lenth;
    // With a threshold of 3 and a frequency of 1, pulling back to a length of 2 lowers it to 2, so
    // growing again can spawn there.
    if (lenth <= _nextSegmentLenth - _creationFrequency) _nextSegmentLenth -= _creationFrequency;
    std::erase_if(_dynamicSegments, [speed](ef::Ref<DynamicSegment>& piece) { return !piece || !piece->MoveBack(speed); });
}

}  // namespace game
