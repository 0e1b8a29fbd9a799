// The "tentacle" section of the runner's state dump.
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "game/octopus/DynamicSegmentMover.h"
#include "game/octopus/FormGenerator.h"
#include "game/octopus/LenthController.h"
#include "game/octopus/Movment.h"
#include "game/octopus/SegmentCreator.h"

namespace game {

namespace {

// Reads everything at the moment of the call. Without a movement instance or a running engine the
// section is JSON null, which lets the lines below use both unguarded.
nlohmann::json TentacleState() {
    Movment* movment = Movment::Instance();
    if (!movment || !ef::Engine::HasCurrent()) return nullptr;
    nlohmann::json out;
    out["length"] = movment->Lenth();
    LenthController* budget = LenthController::Instance();
    // With no length controller in the scene both limits read 0.
    out["maxLength"] = budget ? budget->MaxLenth() : 0.0f;
    out["currentMaxLength"] = budget ? budget->CurrentMaxLenth() : 0.0f;
    out["samples"] = movment->Segments().size();
    int rings = 0;
    // Rings come from the first generator alone; an empty list or an unset first entry gives 0.
    if (!movment->_formGenerators.empty() && movment->_formGenerators.front())
        rings = movment->_formGenerators.front()->LaidDownRings();
    out["rings"] = rings;
    int pieces = 0;
    for (auto* mover : ef::Engine::Current().FindObjectsOfType<DynamicSegmentMover>()) pieces += mover->PieceCount();
    out["bodyPieces"] = pieces;
    // The count includes the live segment at the head, so it is one above the laid-down ones.
    out["bodySegments"] = movment->_segmentCreator ? movment->_segmentCreator->SegmentsCount() : 0;
    ef::Vector3 head = movment->GetTransform()->GetPosition();
    out["head"] = {head.x, head.y, head.z};
    out["isMovingBack"] = movment->IsMovingBack();
    return out;
}

const ef::StateDumpSection tentacleSection("tentacle", TentacleState);

}  // namespace
}  // namespace game
