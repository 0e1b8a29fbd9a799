#pragma once
// Spawns the decorative body pieces at the tentacle's base as it grows and moves each
// along the head's path in step with the head; on pull-back they slide back and those
// that run off the base disappear.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/octopus/MoveData.h"

namespace ef {
class Material;
}

namespace game {

class DynamicSegment;
class Movment;
class SegmentCreator;

class DynamicSegmentMover : public ef::Behaviour {
    EF_COMPONENT(DynamicSegmentMover, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<DynamicSegmentMover>& t);

    /// The template for pieces spawned from now on (the skin applier sets it).
    void SetDynamicSegment(DynamicSegment* segmentTemplate);
    /// The material given to new pieces' renderers (the chosen skin's).
    void SetPipkaMaterial(std::shared_ptr<ef::Material> material) { _pipkaMaterial = std::move(material); }
    float MoveSpeed() const { return _moveSpeed; }
    float RotateSpeed() const { return _rotateSpeed; }
    int PieceCount() const { return static_cast<int>(_dynamicSegments.size()); }
    const std::vector<ef::Ref<DynamicSegment>>& Pieces() const { return _dynamicSegments; }
    float NextSegmentLenth() const { return _nextSegmentLenth; }

    void Start() override;
    void OnDestroy() override;

    ef::Ref<DynamicSegment> _dynamicSegment;
    ef::Ref<SegmentCreator> _segmentCreator;
    ef::Ref<Movment> _movment;
    float _creationFrequency = 1;
    float _createSegmentFrequency = 1;

private:
    void OnMoveForward(const MoveData& moveData);
    void OnMoveBack(int speed, float lenth);
    void Spawn();

    float _nextSegmentLenth = 0;
    float _lenth = 0;
    float _moveSpeed = 0, _rotateSpeed = 0;
    std::vector<ef::Ref<DynamicSegment>> _dynamicSegments;
    std::shared_ptr<ef::Material> _pipkaMaterial;
    bool _subscribed = false;
};

}  // namespace game
