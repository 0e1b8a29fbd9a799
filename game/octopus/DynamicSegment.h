#pragma once
// A decorative body piece (a sucker) riding the head's recorded path: it keeps a fixed
// number of path samples between itself and the head, so the body looks pushed out of
// the base; it disappears when it runs off either end of the path.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/octopus/MoveSegment.h"

namespace ef {
class Material;
class Renderer;
}  // namespace ef

namespace game {

class DynamicSegmentMover;
class Movment;
class SegmentCreator;

class DynamicSegment : public ef::Behaviour {
    EF_COMPONENT(DynamicSegment, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<DynamicSegment>& t);

    /// Sits the piece on the path's first sample; `pipkaMaterial` (the chosen skin's,
    /// may be null) goes to every renderer in _pipkas.
    void Init(SegmentCreator* segmentCreator, Movment* movment, const std::shared_ptr<ef::Material>& pipkaMaterial = {});
    /// One sample toward the head; false (and the piece destroyed) past the path's end.
    bool MoveForward();
    /// `speed` samples toward the base; false (and destroyed) before its start.
    bool MoveBack(int speed);
    void SetSegmentMover(DynamicSegmentMover* mover);
    int CurrentSegmentNum() const { return _currentSegmentNum; }

    std::vector<ef::Ref<ef::Renderer>> _pipkas;

private:
    bool MoveTo(int index);

    ef::Ref<SegmentCreator> _segmentCreator;
    ef::Ref<Movment> _movment;
    ef::Ref<DynamicSegmentMover> _dynamicSegmentMover;
    int _currentSegmentNum = 0;
};

}  // namespace game
