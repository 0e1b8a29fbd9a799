/*
 * Both moves go through MoveTo, which turns a sample index into the pose recorded there or
 * destroys the piece. Init has to come before the first move, because a piece without a path is
 * destroyed by it.
 */
#include "game/octopus/DynamicSegment.h"

#include "engine/render/Renderer.h"
#include "game/octopus/DynamicSegmentMover.h"
#include "game/octopus/Movment.h"
#include "game/octopus/SegmentCreator.h"

namespace game {

EF_REGISTER_COMPONENT(DynamicSegment)

void DynamicSegment::Reflect(ef::TypeBuilder<DynamicSegment>& t) { t.Field("_pipkas", &DynamicSegment::_pipkas); }

void DynamicSegment::SetSegmentMover(DynamicSegmentMover* mover) { _dynamicSegmentMover = ef::Ref<DynamicSegmentMover>(mover); }

void DynamicSegment::Init(SegmentCreator* segmentCreator, Movment* movment, const std::shared_ptr<ef::Material>& pipkaMaterial) {
    _segmentCreator = ef::Ref<SegmentCreator>(segmentCreator);
    _movment = ef::Ref<Movment>(movment);
    // Only the index is reset here; the spawner sets the matching pose from the path's first
    // sample.
    _currentSegmentNum = 0;
    if (pipkaMaterial)
        for (auto& r : _pipkas)
            if (r) r->SetSharedMaterial(pipkaMaterial);
}

// At index 2, MoveBack(3) asks for -1 and ends the piece. The false result tells the owner to drop
// its reference.
bool DynamicSegment::MoveTo(int index) {
    if (!_movment || index < 0 || index >= static_cast<int>(_movment->Segments().size())) {
        ef::Object::Destroy(GetGameObject());
        return false;
    }
    _currentSegmentNum = index;
    const MoveSegment& sample = _movment->Segments()[index];
    GetTransform()->SetPositionAndRotation(sample.Position, sample.Rotation);
    return true;
}

bool DynamicSegment::MoveForward() { return MoveTo(_currentSegmentNum + 1); }
bool DynamicSegment::MoveBack(int speed) { return MoveTo(_currentSegmentNum - speed); }

}  // namespace game
